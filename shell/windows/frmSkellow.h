#pragma once

#include "platform/PointerButton.h"
#include "shell/game/TableNews.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

class PictureBox;
class TablePointer;
enum class TableKey;
class QKeyEvent;
class QLabel;

// The game's window: the table the cards lie on, the name of the card under the pointer,
// and About, Help and Exit. The game lies in the game state; the window keeps only the one
// pointer over its table, which mouse and keys move. A dialog shown as an ordinary window, so
// that Enter presses Exit; assistive technology sees it as the main window it is.
class frmSkellow : public QDialog {
    Q_OBJECT
public:
    explicit frmSkellow(QWidget* parent = nullptr);
    ~frmSkellow() override;

    PictureBox& picTable() { return *picTable_; }
    // Where the table lies in the window, in logical pixels; its surface has that size.
    static QRect tableGeometry();

    // A new game lies on the table: the keyboard pointer starts on its first card.
    void tableDealt();

    // The four lines of the Help box.
    static const char* const helpText;

public slots:
    // There is no cancel button: Esc does nothing.
    void reject() override {}

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tablePressed(PointerButton button, int buttons, bool shift, float x, float y);
    void tableMoved(int buttons, bool shift, float x, float y);
    void tableReleased(PointerButton button, int buttons, bool shift, float x, float y);
    void tableKey(QKeyEvent* event);
    // The focus mark goes round the card under the keyboard pointer, or nowhere.
    void showFocusMark(bool shown);
    // Whether the game in MainMod lies on this window's table: a window loaded again after the
    // program's end holds none.
    bool holdsTheGame() const;
    void showCurrentCard(const std::optional<std::string>& name);
    // How the table looks now, when assistive technology is listening.
    std::optional<TableNews::Glance> glance() const;
    // Gives assistive technology the table's places as they lie now, the one under the pointer
    // current.
    void showPlaces(const TableNews::Glance& now);
    // The same, and has the place under the pointer said with what changed since `before`:
    // after a key always, after the mouse when the card under it or the pile a carried card
    // lies over changed. `act`: what the hand set out to do.
    void tellPlaces(const std::optional<TableNews::Glance>& before, bool always,
                    TableNews::Act act = TableNews::Act::Other);
    // A corner key brought the pointer over a card that hides the pile: the pile is said, and
    // what lies over it.
    bool tellHiddenCorner(TableKey key, const TableNews::Glance& before);
    // A box opens over the table while a drop is judged: a card the rules take is said laid as
    // the box, the win, is read.
    void tellDropBeforeBox();
    static void alignBaselines(QLabel& caption, QLabel& value);
    void showAbout();
    void showHelp();

    PictureBox* picTable_ = nullptr;
    QLabel* lblCurrentCard_ = nullptr;
    std::unique_ptr<TablePointer> pointer_;
    // How the table looked as the event being handled began, while one is, for assistive
    // technology; and whether the card it dropped was said laid before it was over.
    std::optional<TableNews::Glance> handling_;
    bool dropTold_ = false;
};
