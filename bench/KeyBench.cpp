// A key that chooses the next card on the largest table: the table read in reading order, every
// card's uncovered parts worked out, and the card under the new place named.

#include "BenchTable.h"

#include "platform/qt/RetainedImage.h"
#include "shell/game/TablePointer.h"

#include <benchmark/benchmark.h>

namespace {

void BM_KeyStep(benchmark::State& state) {
    RetainedImage surface(BenchTable::logicalSize, 1, BenchTable::back, BenchTable::fore);
    BenchTable::setUp(surface, false);
    TablePointer keys{MainMod::game()};
    keys.goHome();
    bool back = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(keys.keyPressed(back ? TableKey::Left : TableKey::Right, false));
        back = !back;
    }
    BenchTable::tearDown();
}

BENCHMARK(BM_KeyStep)->Unit(benchmark::kMicrosecond);

} // namespace
