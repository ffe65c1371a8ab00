// The software centre's screenshot of the game, made by the game itself: the table window as a
// new game of the default choices in natural order leaves it, at a device pixel ratio of 2 unless
// told, before any key or pointer has touched it.
//   table-shot OUT.png [RATIO]        writes the picture
//   table-shot --check LISTED.png     compares a listed picture with it; exits 1 when they differ
// It runs on the offscreen platform unless told otherwise, so that no desktop's theme comes in.
#include "platform/MessageBox.h"
#include "platform/qt/QtMessageBox.h"
#include "shell/game/GameState.h"
#include "shell/windows/MainMod.h"
#include "shell/windows/frmSkellow.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <cstring>

namespace {

QImage shoot() {
    QtMessageBox messageBox;
    installMessageBox(&messageBox);
    MainMod::startGame(CardSize::Normal, 1, FaceDir::Up, DeckType::Standard, SortOrder::Natural,
                       false);
    frmSkellow& window = MainMod::tableWindow();
    // As it looks beside other windows: no keyboard mark, which only the active window shows.
    window.hide();
    QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    MainMod::resetGame();
    MainMod::unloadWindows();
    installMessageBox(nullptr);
    return shot;
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc >= 2 && std::strcmp(argv[1], "--check") == 0;
    if (argc < 2 + int(check)) {
        std::fprintf(stderr, "usage: table-shot OUT.png [RATIO] | table-shot --check LISTED.png\n");
        return 2;
    }
    const char* path = argv[1 + int(check)];
    qputenv("QT_SCALE_FACTOR", !check && argc >= 3 ? argv[2] : "2");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QImage shot = shoot();
    if (!check) return shot.save(QString::fromLocal8Bit(path)) ? 0 : 1;

    const QImage listed =
        QImage(QString::fromLocal8Bit(path)).convertToFormat(QImage::Format_RGB32);
    if (listed.size() != shot.size()) {
        std::fprintf(stderr, "%s is %dx%d, the game shows %dx%d\n", path, listed.width(),
                     listed.height(), shot.width(), shot.height());
        return 1;
    }
    long differing = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            differing += listed.pixel(x, y) != shot.pixel(x, y);
    if (differing) {
        std::fprintf(stderr, "%s: %ld pixels differ from the game's (make it anew: %s)\n", path,
                     differing, "cmake --build build --target screenshot");
        return 1;
    }
    std::printf("%s is the game as it is\n", path);
    return 0;
}
