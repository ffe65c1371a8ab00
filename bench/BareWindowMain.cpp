#include "BareWindow.h"

#include "cards/CardCodes.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QWidget>

#include <cstring>

namespace {

// What a bare window repaints on each pointer move over it.
enum class Repaint { Nothing, Whole, Card };

// The whole window, the line a drag is held against; or the least a drag of a card repaints:
// the place a card of the table's size left and the place it came to, with the pointer at its
// middle. The second overlaps the last one shown, as a dragged card's does.
class RepaintOnMove : public QObject {
public:
    explicit RepaintOnMove(Repaint what) : what_(what) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseMove) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (what_ == Repaint::Whole) {
            window->update();
            return false;
        }
        const QSize card((normalCard.width + twipsPerPixel - 1) / twipsPerPixel,
                         (normalCard.height + twipsPerPixel - 1) / twipsPerPixel);
        const QPoint pointer = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QRect now(pointer - QPoint(card.width() / 2, card.height() / 2), card);
        window->update(QRegion(now) + last_);
        last_ = now;
        return false;
    }

private:
    Repaint what_;
    QRect last_;
};

} // namespace

// bare-window [--repaint-on-move | --repaint-card-on-move]
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto window = makeBareWindow();
    Repaint what = Repaint::Nothing;
    if (argc > 1 && std::strcmp(argv[1], "--repaint-on-move") == 0) what = Repaint::Whole;
    if (argc > 1 && std::strcmp(argv[1], "--repaint-card-on-move") == 0) what = Repaint::Card;
    RepaintOnMove repaint(what);
    if (what != Repaint::Nothing) window->installEventFilter(&repaint);
    window->show();
    return QApplication::exec();
}
