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

// The options dialog let go at Play: hidden at once, destroyed once the table window shows its
// first frame. Destroying it frees its window's pixels, which would hold that frame up.
QPointer<frmSkellowOptions> leaving;

// Watches the table window it belongs to, and goes with it if that never shows a frame.
class AfterFirstFrame final : public QObject {
public:
    explicit AfterFirstFrame(QObject* window) : QObject(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (leaving) leaving->deleteLater();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

void letOptionsGoAfterFirstFrameOf(QWidget& window) {
    if (!options) return;
    options->hide();
    leaving = options;
    options = nullptr;
    window.installEventFilter(new AfterFirstFrame(&window));
}

struct OfferedTable {
    GameChoices choices{};
    std::unique_ptr<RetainedImage> table;
};
OfferedTable offered;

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
    const GameChoices choices{size, backStyle, faceDir, dckType, sortOrder, inPile};
    frmSkellow& window = tableWindow();
    letOptionsGoAfterFirstFrameOf(window);
    // A table painted while the player chose: the set-up then finds its painting done.
    const RetainedImage* ahead = nullptr;
    if (offered.table && offered.choices == choices) {
        ahead = offered.table.get();
        window.picTable().offerSurface(std::move(offered.table));
    }
    offered.table.reset();
    window.show();
    window.setCursor(Qt::WaitCursor);
    RetainedImage& table = window.picTable().surface();
    if (&table == ahead)
        PictureForecast::keepOnlyPicturesOf(table, choices);
    else
        PictureForecast::prepareTable(table, choices);
    setUpGame(table, choices);
    window.tableDealt();
    window.unsetCursor();
}

void offerTable(std::unique_ptr<RetainedImage> table, const GameChoices& choices) {
    offered = {choices, std::move(table)};
}

frmSkellowOptions& optionsWindow() {
    if (!options) {
        HeldEnter::ignoreRepeats();
        options = new frmSkellowOptions;
    }
    return *options;
}

frmSkellow& tableWindow() {
    if (!table) {
        HeldEnter::ignoreRepeats();
        table = new frmSkellow;
    }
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
    offered.table.reset();
    delete leaving.data();
    delete options.data();
    delete table.data();
}

void endProgram() {
    unloadOptionsWindow();
    release(leaving.data());
    release(table.data());
    table = nullptr;
    stopEventLoop();
}

void setEventLoopStop(std::function<void()> stop) {
    stopEventLoop = std::move(stop);
}

} // namespace MainMod
