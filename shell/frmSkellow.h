#pragma once

#include <QDialog>

#include <optional>
#include <string>

class PictureBox;
class QLabel;

// The game's window: the table the cards lie on, the name of the card under the pointer,
// and About, Help and Exit. It keeps no state of its own; the pointer goes to the table's
// tracker in the game state. A dialog shown as an ordinary window, so that Enter presses Exit.
class frmSkellow : public QDialog {
    Q_OBJECT
public:
    explicit frmSkellow(QWidget* parent = nullptr);
    ~frmSkellow() override;

    PictureBox& picTable() { return *picTable_; }
    // Where the table lies in the window, in logical pixels; its surface has that size.
    static QRect tableGeometry();

    // The four lines of the Help box.
    static const char* const helpText;

public slots:
    // There is no cancel button: Esc does nothing.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tablePressed(int button, bool shift, float x, float y);
    void tableMoved(int buttons, bool shift, float x, float y);
    void tableReleased(int button, bool shift, float x, float y);
    void showCurrentCard(const std::optional<std::string>& name);
    void showAbout();
    void showHelp();

    PictureBox* picTable_ = nullptr;
    QLabel* lblCurrentCard_ = nullptr;
};
