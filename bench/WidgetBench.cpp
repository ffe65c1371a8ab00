// A drag step on the table as the player sees it: the picture box shown (offscreen) in a
// window, the step painted on its surface, then the window's repaint of what changed.

#include "BenchTable.h"

#include "shell/game/TableEvents.h"
#include "shell/widgets/PictureBox.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

namespace {

using namespace BenchTable;

// Counts the paint events the box gets, to show that each step reached the screen.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

void BM_DragStepShown(benchmark::State& state) {
    QWidget window;
    auto* box = new PictureBox(&window);
    box->setGeometry(0, 0, logicalSize.width(), logicalSize.height());
    window.resize(logicalSize);
    window.show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    box->installEventFilter(&counter);
    setUp(box->surface(), false);
    pickUp();
    QCoreApplication::processEvents();
    counter.paints = 0;
    bool back = false;
    for (auto _ : state) {
        const QPointF& to = back ? grip : away;
        TableEvents::pointerMoved(tracker(), float(to.x()), float(to.y()));
        // What the window's event loop would do next: the surface's held painting, then the
        // repaint of what it changed.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        back = !back;
    }
    state.counters["paints/step"] =
        benchmark::Counter(double(counter.paints) / double(state.iterations()));
    state.counters["ratio"] = box->devicePixelRatioF();
    tearDown();
}

BENCHMARK(BM_DragStepShown)->Unit(benchmark::kMicrosecond);

} // namespace
