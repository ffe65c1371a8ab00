// Setting up the largest game as the options dialog's Play button does, with the windows shown
// on the offscreen platform.

#include "shell/game/GameState.h"
#include "shell/windows/MainMod.h"
#include "shell/windows/frmSkellowOptions.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void dropWindows() {
    MainMod::resetGame();
    MainMod::unloadWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_StartGame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        MainMod::optionsWindow().show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        MainMod::startGame(CardSize::Normal, 1, FaceDir::Up, DeckType::Double, SortOrder::Natural,
                           false);

        state.PauseTiming();
        QCoreApplication::processEvents();
        dropWindows();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_StartGame)->Unit(benchmark::kMillisecond);

} // namespace
