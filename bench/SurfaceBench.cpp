// The painting a player waits for, on the real retained image: a drag step, a drop on open
// table and the deck pile, next to the plain fills of the same rectangles. Every iteration
// ends with the painting finished, as the widget's next paint would find it.

#include "BenchTable.h"

#include "cards/Card.h"
#include "platform/qt/Pixels.h"
#include "platform/qt/RetainedImage.h"
#include "shell/game/TableEvents.h"
#include "table/CardTracker.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace BenchTable;

RetainedImage makeSurface(const benchmark::State& state) {
    return RetainedImage(logicalSize, qreal(state.range(0)), back, fore);
}

void finish(RetainedImage& surface) {
    benchmark::DoNotOptimize(surface.image().constBits());
}

// One pointer move of a drag, as the window makes it, alternately to each of two points.
void BM_DragStep(benchmark::State& state) {
    RetainedImage surface = makeSurface(state);
    setUp(surface, false);
    pickUp();
    finish(surface);
    bool back = false;
    for (auto _ : state) {
        const QPointF& to = back ? grip : away;
        TableEvents::pointerMoved(tracker(), float(to.x()), float(to.y()));
        finish(surface);
        back = !back;
    }
    tearDown();
}

// A player's drag: pointer moves of 6 by 3 logical pixels, as a mouse reports them, 20 one way
// and 20 back across the card's neighbours.
void BM_DragAlong(benchmark::State& state) {
    RetainedImage surface = makeSurface(state);
    setUp(surface, false);
    pickUp();
    finish(surface);
    int step = 0;
    for (auto _ : state) {
        const int along = step < 20 ? step : 40 - step;
        TableEvents::pointerMoved(tracker(), float(grip.x()) + float(along) * 90,
                                  float(grip.y()) + float(along) * 45);
        finish(surface);
        step = (step + 1) % 40;
    }
    tearDown();
}

// The drop of a dragged card on open table: the whole table repainted bottom first, then the
// dropped card once more. The card stays current, so each iteration drops it again.
void BM_DropRepaint(benchmark::State& state) {
    RetainedImage surface = makeSurface(state);
    setUp(surface, false);
    pickUp();
    TableEvents::pointerMoved(tracker(), float(away.x()), float(away.y()));
    TableEvents::pointerReleased(tracker(), float(away.x()), float(away.y()));
    finish(surface);
    for (auto _ : state) {
        tracker().endCurCardMove();
        finish(surface);
    }
    tearDown();
}

// The in-pile layout's deck: the top card and the edges of the 103 below it.
void BM_PileDraw(benchmark::State& state) {
    RetainedImage surface = makeSurface(state);
    setUp(surface, true);
    finish(surface);
    const auto pile = tracker().cards().front();
    for (auto _ : state) {
        pile->draw();
        finish(surface);
    }
    tearDown();
}

// Device pixels of a card's rectangle, as the surface maps twips: floor to logical pixels,
// then round to device pixels; kept inside the image.
QRect deviceRect(const Card& card, qreal ratio, const QRect& image) {
    auto device = [ratio](double twips, int plus) {
        return int(std::lround((std::floor(twips / twipsPerPixel) + plus) * ratio));
    };
    const int left = device(card.x1(), 0), right = device(card.x2(), 1);
    const int top = device(card.y1(), 0), bottom = device(card.y2(), 1);
    return QRect(left, top, right - left, bottom - top).intersected(image);
}

// What a drag step cannot beat: the same rectangles filled with plain colour, straight into
// the surface's own pixels with the widest stores the machine has. Every card's rectangle (the
// dragged card's old place and each other card's outline), then the dragged card at its new
// place.
void BM_FillFloor(benchmark::State& state) {
    RetainedImage surface = makeSurface(state);
    setUp(surface, false);
    pickUp();
    const qreal ratio = surface.devicePixelRatio();
    // The floor writes into the surface's own image; nothing else holds it meanwhile.
    auto& pixels = const_cast<QImage&>(surface.image());
    std::vector<QRect> rects;
    for (const auto& card : tracker().cards())
        rects.push_back(deviceRect(*card, ratio, pixels.rect()));
    Card& dragged = *tracker().curCard();
    dragged.setPosition(float(away.x() - grip.x()) + float(dragged.x1()),
                        float(away.y() - grip.y()) + float(dragged.y1()));
    rects.push_back(deviceRect(dragged, ratio, pixels.rect()));
    state.counters["rects"] = double(rects.size());

    QRgb colour = qRgb(0, 0, 255);
    for (auto _ : state) {
        for (const QRect& r : rects)
            Pixels::fill(pixels, r, colour);
        benchmark::ClobberMemory();
        colour ^= 0x00ffff00u;
    }
    tearDown();
}

BENCHMARK(BM_DragStep)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragAlong)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PileDraw)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillFloor)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
