#include "art/CardArt.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtMessageBox.h"
#include "shell/game/GameState.h"
#include "shell/windows/BuiltPreviews.h"
#include "shell/windows/FontConfigReader.h"
#include "shell/windows/MainMod.h"
#include "shell/windows/StartUp.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Made while what Qt says as it opens the window system is held back.
std::unique_ptr<QApplication> openApplication(int& argc, char** argv) {
    const StartUp::OpeningWindowSystem opening;
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    // Answered without a display, where they are typed.
    if (const auto status = StartUp::answerArguments(argc, argv, stdout, stderr)) return *status;
    const auto app = openApplication(argc, argv);
    if (!StartUp::screenCanShowTheGame()) return 1;
    // While the first window is made, not while Qt loads its platform, which it would slow.
    const FontConfigReader fonts;
    BuiltPreviews::keep();
    QApplication::setApplicationName(QString::fromLatin1(programTitle));
    QApplication::setWindowIcon(art::programIcon());
    QGuiApplication::setDesktopFileName(
        QStringLiteral("org.skellow.Skellow")); // matches the windows to the menu entry
    // The program ends through its windows' Exit and close boxes only.
    QApplication::setQuitOnLastWindowClosed(false);

    QtMessageBox messageBox;
    installMessageBox(&messageBox);

    MainMod::Main();
    // The window is on its way to the screen, and its first frame needs the fonts. Reading them
    // again would take about as long as this wait at most.
    fonts.awaitFor(std::chrono::milliseconds(10));
    // Once the first window has been laid out in its fonts, which finds them.
    QTimer::singleShot(0, [] { StartUp::warnWithoutFonts(); });
    const int result = QApplication::exec();

    // The game goes before the windows it was painted on, and both before the application.
    MainMod::resetGame();
    MainMod::unloadWindows();
    installMessageBox(nullptr);
    return result;
}
