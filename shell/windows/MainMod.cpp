#include "shell/windows/MainMod.h"

#include "shell/game/GameSetup.h"
#include "shell/widgets/HeldEnter.h"
#include "shell/widgets/PictureBox.h"
#include "shell/windows/PictureForecast.h"
#include "shell/windows/frmSkellow.h"
#include "shell/windows/frmSkellowOptions.h"

#include <QApplication>
#include <QPointer>

namespace MainMod {

namespace {

// The windows are top-level widgets without a parent; the module owns them.
QPointer<frmSkellowOptions> options;
QPointer<frmSkellow> table;

std::function<void()> stopEventLoop = [] { QApplication::exit(0); };

// Hidden at once, destroyed when control is back in the event loop: the window may be
// running the very handler that let it go.
void release(QWidget* window) {
    if (!window) return;
    window->hide();
    window->deleteLater();
}

} // namespace

void Main() {
    optionsWindow().show();
}

void startGame(CardSize size, std::int32_t backStyle, FaceDir faceDir, DeckType dckType,
               SortOrder sortOrder, bool inPile) {
    unloadOptionsWindow();
    frmSkellow& window = tableWindow();
    window.show();
    window.setCursor(Qt::WaitCursor);
    RetainedImage& table = window.picTable().surface();
    const GameChoices choices{size, backStyle, faceDir, dckType, sortOrder, inPile};
    PictureForecast::prepareTable(table, choices);
    setUpGame(table, choices);
    window.tableDealt();
    window.unsetCursor();
}

frmSkellowOptions& optionsWindow() {
    HeldEnter::ignoreRepeats();
    if (!options) options = new frmSkellowOptions;
    return *options;
}

frmSkellow& tableWindow() {
    HeldEnter::ignoreRepeats();
    if (!table) table = new frmSkellow;
    return *table;
}

bool optionsWindowLoaded() {
    return !options.isNull();
}
bool tableWindowLoaded() {
    return !table.isNull();
}

void unloadOptionsWindow() {
    release(options.data());
    options = nullptr;
}

void unloadWindows() {
    delete options.data();
    delete table.data();
}

void endProgram() {
    unloadOptionsWindow();
    release(table.data());
    table = nullptr;
    stopEventLoop();
}

void setEventLoopStop(std::function<void()> stop) {
    stopEventLoop = std::move(stop);
}

} // namespace MainMod
