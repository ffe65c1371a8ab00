#include "BareWindow.h"

#include "shell/game/GameState.h"
#include "shell/windows/MainMod.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

// Peak resident memory so far, in KiB, as the kernel counts it.
long peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// `--memory=game`: the options dialog shown, then the largest game set up on the table window;
// `--memory=bare`: only a bare window. Prints the peak memory and ends.
int measureMemory(const char* what) {
    std::unique_ptr<QWidget> bare;
    if (std::strcmp(what, "game") == 0) {
        MainMod::Main();
        QCoreApplication::processEvents();
        MainMod::startGame(CardSize::Normal, 1, FaceDir::Up, DeckType::Double, SortOrder::Natural,
                           false);
    } else {
        bare = makeBareWindow();
        bare->show();
    }
    QCoreApplication::processEvents();
    std::printf("%ld\n", peakKiB());
    MainMod::resetGame();
    MainMod::unloadWindows();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Benchmarks run headless: the windows are shown on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 2 && std::strncmp(argv[1], "--memory=", 9) == 0) return measureMemory(argv[1] + 9);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
