#include "BareWindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstring>

namespace {

// Repaints the whole window on each pointer move over it: the floor a drag is held against.
class RepaintOnMove : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) static_cast<QWidget*>(watched)->update();
        return false;
    }
};

} // namespace

// bare-window [--repaint-on-move]
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto window = makeBareWindow();
    RepaintOnMove repaint;
    if (argc > 1 && std::strcmp(argv[1], "--repaint-on-move") == 0)
        window->installEventFilter(&repaint);
    window->show();
    return QApplication::exec();
}
