// The software centre's screenshot of the game, made by the game itself: the table window as a
// new game of the default choices in natural order leaves it, at a device pixel ratio of 2 unless
// told, before any key or pointer has touched it.
//   table-shot OUT.png [RATIO]         writes the picture
//   table-shot --check LISTED.png      compares a listed picture with it; exits 1 if they differ
// The windows as a player first meets them, for tests that look for them on a real screen:
//   table-shot --active OUT.png [RATIO]
//       the table window active, as Play leaves it: its keyboard mark on the deck's first card
//   table-shot --active-table OUT.png [RATIO]
//       the same window's table alone, the rest of the window transparent
//   table-shot --options OUT.png [RATIO]
//       the options dialog's two previews, where the dialog shows them as the game opens it;
//       the rest, which each platform's style draws a little differently, transparent
// It runs on the offscreen platform unless told otherwise, so that no desktop's theme comes in.
#include "platform/MessageBox.h"
#include "platform/qt/QtMessageBox.h"
#include "shell/game/GameState.h"
#include "shell/widgets/PictureBox.h"
#include "shell/windows/MainMod.h"
#include "shell/windows/frmSkellow.h"
#include "shell/windows/frmSkellowOptions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

enum class Shot { Listed, Active, ActiveTable, Options };

// The window given the keyboard, as the window system does with a window it opens.
void activate(QWidget& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QElapsedTimer waited;
    waited.start();
    while (!window.isActiveWindow() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

QImage grabbed(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The window's picture with only what lies under its picture boxes left.
QImage boxesOnly(QWidget& window) {
    QImage whole = grabbed(window);
    const qreal ratio = whole.devicePixelRatio();
    whole.setDevicePixelRatio(1); // copied pixel for pixel
    QImage boxes(whole.size(), QImage::Format_ARGB32);
    boxes.fill(Qt::transparent);
    QPainter painter(&boxes);
    for (const PictureBox* box : window.findChildren<PictureBox*>()) {
        const QRect area(box->mapTo(&window, QPoint(0, 0)) * ratio, box->size() * ratio);
        painter.drawImage(area.topLeft(), whole, area);
    }
    return boxes;
}

QImage shoot(Shot kind) {
    QtMessageBox messageBox;
    installMessageBox(&messageBox);
    QImage shot;
    if (kind == Shot::Options) {
        MainMod::Main();
        activate(MainMod::optionsWindow());
        shot = boxesOnly(MainMod::optionsWindow());
    } else {
        MainMod::startGame(CardSize::Normal, 1, FaceDir::Up, DeckType::Standard, SortOrder::Natural,
                           false);
        frmSkellow& window = MainMod::tableWindow();
        // Beside other windows: no keyboard mark, which only the active window shows.
        if (kind == Shot::Listed)
            window.hide();
        else
            activate(window);
        shot = kind == Shot::ActiveTable ? boxesOnly(window) : grabbed(window);
        MainMod::resetGame();
    }
    MainMod::unloadWindows();
    installMessageBox(nullptr);
    return shot;
}

} // namespace

int main(int argc, char** argv) {
    Shot kind = Shot::Listed;
    bool check = false;
    int arg = 1;
    const std::pair<const char*, Shot> modes[] = {{"--active", Shot::Active},
                                                  {"--active-table", Shot::ActiveTable},
                                                  {"--options", Shot::Options}};
    if (argc > arg && std::strcmp(argv[arg], "--check") == 0) {
        check = true;
        ++arg;
    }
    for (const auto& [flag, mode] : modes) {
        if (!check && argc > arg && std::strcmp(argv[arg], flag) == 0) {
            kind = mode;
            ++arg;
            break;
        }
    }
    if (argc <= arg) {
        std::fprintf(stderr,
                     "usage: table-shot [--active | --active-table | --options] OUT.png [RATIO] | "
                     "table-shot --check LISTED.png\n");
        return 2;
    }
    const char* path = argv[arg];
    qputenv("QT_SCALE_FACTOR", !check && argc > arg + 1 ? argv[arg + 1] : "2");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QImage shot = shoot(kind);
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
