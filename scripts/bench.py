"""Skellow's benchmarks against their targets, each held against a bare Qt window measured in the
same run: the painting a player waits for (Google Benchmark, offscreen), then under a private
Xvfb the launch to the options dialog on screen and the memory it takes, Return to the dealt
table, drags in the real window (the CPU a pointer move costs and its time to the screen) and
the memory of a long game. scripts/bench runs this once the Release build is done.

Every figure that is held against another comes from interleaved rounds, so that a change in
the machine's load falls on both alike; the load average is printed with each part.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build"
SKELLOW = BUILD / "shell" / "skellow"
BARE = BUILD / "bench" / "bare-window"
TOOLS = BUILD / "bench"

# Rounds of each comparison; where a line is close to its target more rounds steady it.
PAINTING_REPETITIONS = 5
STARTUP_ROUNDS = 41
MEMORY_ROUNDS = 5
PLAY_ROUNDS = 7
DRAG_ROUNDS = 5
DRAGS_PER_RUN = 6  # of 20 moves each
DRAG_RATIOS = (1, 2, 3)
SOAK_RATIOS = (1, 2)
PARTS = ("painting", "startup", "play", "drags", "soak")

failed = False


def load():
    return "load {:.2f} {:.2f} {:.2f}".format(*os.getloadavg())


def fail():
    global failed
    failed = True


def verdict(value, limit):
    if value > limit:
        fail()
        return "FAIL"
    return "pass"


def line(label, value, limit, detail=""):
    print(f"  {label:<48} {value:7.2f}  (target <= {limit})  {verdict(value, limit)}{detail}")


def run_json(command, env=None):
    """Runs a tool that prints one line of JSON, and reads it."""
    done = subprocess.run(
        [str(c) for c in command],
        env={**os.environ, **(env or {})},
        stdout=subprocess.PIPE,
        check=True,
        text=True,
    )
    return json.loads(done.stdout.strip().splitlines()[-1])


def median_of(runs, key):
    return statistics.median(run[key] for run in runs)


# ---- painting


def painting(json_out):
    print(f"== Painting (median of {PAINTING_REPETITIONS} repetitions, microseconds; {load()})")
    log = BUILD / "bench.log"
    with open(log, "w") as out:
        done = subprocess.run(
            [
                TOOLS / "skellow-bench",
                f"--benchmark_repetitions={PAINTING_REPETITIONS}",
                "--benchmark_report_aggregates_only=true",
                # Repetitions interleave at random, so a change in the load falls on all alike.
                "--benchmark_enable_random_interleaving=true",
                f"--benchmark_out={json_out}",
                "--benchmark_out_format=json",
            ],
            env={**os.environ, "QT_QPA_PLATFORM": "offscreen"},
            stdout=out,
            stderr=subprocess.STDOUT,
        )
    if done.returncode != 0:
        print(log.read_text())
        sys.exit(1)
    scale = {"ns": 0.001, "us": 1, "ms": 1000, "s": 1e6}
    medians = {}
    for bench in json.loads(Path(json_out).read_text())["benchmarks"]:
        if bench.get("aggregate_name") == "median":
            medians[bench["run_name"]] = bench["real_time"] * scale[bench["time_unit"]]
    for name in sorted(medians, key=lambda n: (n.split("/")[0], n)):
        print(f"  {name:<30} {medians[name]:10.1f}")
    print()
    for over, under, limit in (
        ("BM_DragStep/1", "BM_FillFloor/1", 2.5),
        ("BM_DragStep/2", "BM_FillFloor/2", 2.5),
        ("BM_DropRepaint/1", "BM_FillFloor/1", 8),
        ("BM_PileDraw/1", "BM_FillFloor/1", 3),
    ):
        label = f"{over[3:]} / {under[3:]}"
        if over not in medians or under not in medians:
            fail()
            print(f"  {label:<48} missing")
            continue
        line(label, medians[over] / medians[under], limit)
    print(f"  (JSON: {json_out})")


# ---- the X parts


class Xvfb:
    """A private X server, big enough for the table at a ratio of 3, kept from resetting."""

    def __enter__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-noreset", "-nolisten", "tcp",
             "-screen", "0", "3840x2160x24"],
            pass_fds=(write,),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(write)
        with os.fdopen(read) as numbers:
            self.display = ":" + numbers.readline().strip()
        return self

    def __exit__(self, *_):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait()


def first_window(program, ratio=1, peak_after=None):
    command = [TOOLS / "play-at-once", "--first-window"]
    if peak_after is not None:
        command += ["--peak-after", peak_after]
    return run_json(command + ["--", *program], ratio_env(ratio))


def ratio_env(ratio):
    return {"QT_SCALE_FACTOR": str(ratio)} if ratio != 1 else {}


def startup():
    print(f"== Start-up ({STARTUP_ROUNDS} rounds after a warm-up, interleaved; {load()})")
    first_window([SKELLOW])
    first_window([BARE])
    skellow, bare = [], []
    for _ in range(STARTUP_ROUNDS):
        skellow.append(first_window([SKELLOW]))
        bare.append(first_window([BARE]))
    peaks_skellow, peaks_bare = [], []
    for _ in range(MEMORY_ROUNDS):
        peaks_skellow.append(first_window([SKELLOW], peak_after=3)["peak_kb"])
        peaks_bare.append(first_window([BARE], peak_after=3)["peak_kb"])

    def memory_of(what):
        return statistics.median(
            int(subprocess.run(
                [TOOLS / "skellow-bench", f"--memory={what}"],
                env={**os.environ, "QT_QPA_PLATFORM": "offscreen"},
                stdout=subprocess.PIPE, check=True, text=True,
            ).stdout)
            for _ in range(MEMORY_ROUNDS)
        )

    game, bare_process = memory_of("game"), memory_of("bare")
    for key, label in (("dialog_map", "launch -> mapped"),
                       ("dialog_first_paint", "launch -> first painted")):
        s, b = median_of(skellow, key), median_of(bare, key)
        line(f"{label} {s:.1f} ms / bare {b:.1f}", s / b, 1.0)
    s, b = statistics.median(peaks_skellow), statistics.median(peaks_bare)
    line(f"VmHWM 3 s after the map {s / 1024:.1f} MiB / bare {b / 1024:.1f}", s / b, 1.3)
    print(f"  VmHWM, the largest game set up offscreen {game / 1024:.1f} MiB, a bare window "
          f"{bare_process / 1024:.1f}")


def play():
    print(f"== Play ({PLAY_ROUNDS} rounds after a warm-up, interleaved; {load()})")
    settled = TOOLS / "play-settled"

    def round_of():
        return {
            "bare": first_window([BARE])["dialog_first_paint"],
            "standard": run_json([settled, "--", SKELLOW]),
            "double": run_json([settled, "--double", "--", SKELLOW]),
            "at_once": run_json([TOOLS / "play-at-once", "--", SKELLOW]),
            "bare_3": first_window([BARE], ratio=3)["dialog_first_paint"],
            "double_3": run_json([settled, "--double", "--ratio", "3", "--", SKELLOW],
                                 ratio_env(3)),
        }

    round_of()
    rounds = [round_of() for _ in range(PLAY_ROUNDS)]
    if not all(r[k]["clicked"] for r in rounds for k in ("double", "double_3")):
        fail()
        print("  the click on the Double option changed nothing: is it still where "
              "bench/DialogPlaces.h says?")

    def of(key, field):
        return statistics.median(r[key][field] for r in rounds)

    def bare(key):
        return statistics.median(r[key] for r in rounds)

    print(f"  {'Return on the settled dialog, ratio 1':<48} {'standard':>9} {'double':>9}")
    for field, label in (("table_map", "-> table mapped (ms)"),
                         ("table_first_paint", "-> table first painted (ms)"),
                         ("table_last_change", "-> table last changed (ms)")):
        print(f"  {label:<48} {of('standard', field):9.1f} {of('double', field):9.1f}")
    print(f"  {'VmHWM after Play (MiB)':<48} {of('standard', 'peak_kb') / 1024:9.1f} "
          f"{of('double', 'peak_kb') / 1024:9.1f}")
    print(f"  {'CPU time of the run (ms)':<48} {of('standard', 'cpu_ms'):9.0f} "
          f"{of('double', 'cpu_ms'):9.0f}")
    print(f"  {'bare window launch -> first paint (ms)':<48} {bare('bare'):9.1f}")
    print(f"  Return at once, as the dialog is first painted (standard): table mapped "
          f"{of('at_once', 'table_map'):.1f} ms, first painted "
          f"{of('at_once', 'table_first_paint'):.1f} ms")
    line("double, first painted / bare first paint", of("double", "table_first_paint") /
         bare("bare"), 1.0)
    print(f"  {'standard, first painted / bare first paint':<48} "
          f"{of('standard', 'table_first_paint') / bare('bare'):7.2f}")
    line("at once, first painted / bare first paint", of("at_once", "table_first_paint") /
         bare("bare"), 1.0)
    print(f"  ratio 3: double first painted {of('double_3', 'table_first_paint'):.1f} ms, "
          f"bare window launch -> first paint {bare('bare_3'):.1f} ms")
    line("ratio 3, double, first painted / bare", of("double_3", "table_first_paint") /
         bare("bare_3"), 0.5)


def drags():
    print(f"== Drags in the real window ({DRAG_ROUNDS} rounds of {DRAGS_PER_RUN} drags of 20 "
          f"moves each, interleaved; {load()})")
    # The program's CPU time per pointer move, all its threads, and the time from the move to
    # the window's pixels written, against a bare window that repaints the whole of itself on
    # each move, at the same ratio.
    drag = TOOLS / "table-drags"
    kinds = {
        "bare": ["cost", DRAGS_PER_RUN, "--", BARE, "--repaint-on-move"],
        "card": ["cost", DRAGS_PER_RUN, "--", BARE, "--repaint-card-on-move"],
        "standard": ["--play", "cost", DRAGS_PER_RUN, "--", SKELLOW],
        "double": ["--play", "--double", "cost", DRAGS_PER_RUN, "--", SKELLOW],
    }
    found = {(ratio, kind): [] for ratio in DRAG_RATIOS for kind in kinds}
    for ratio in DRAG_RATIOS:
        run_json([drag, "--ratio", ratio, "--play", "cost", 2, "--", SKELLOW], ratio_env(ratio))
    for _ in range(DRAG_ROUNDS):
        for ratio in DRAG_RATIOS:
            for kind, args in kinds.items():
                found[(ratio, kind)].append(
                    run_json([drag, "--ratio", ratio, *args], ratio_env(ratio)))
    cpu_limit = {1: 0.65}
    for ratio in DRAG_RATIOS:
        def pooled(kind, key):
            return [v for run in found[(ratio, kind)] for v in run[key]]

        bare_cpu = statistics.median(pooled("bare", "cpu_per_move"))
        bare_pixels = statistics.median(pooled("bare", "to_pixels"))
        # No target: the least any drag pays here, a card's two places repainted through the
        # same toolkit, for what the game's own work adds to read off.
        card_cpu = statistics.median(pooled("card", "cpu_per_move"))
        card_pixels = statistics.median(pooled("card", "to_pixels"))
        print(f"  ratio {ratio}, a bare window repainting a card's two places: CPU per move "
              f"{card_cpu:.3f} ms / bare {bare_cpu:.3f} = {card_cpu / bare_cpu:.2f}, move "
              f"to pixels {card_pixels:.3f} / {bare_pixels:.3f} = {card_pixels / bare_pixels:.2f}")
        for kind in ("standard", "double"):
            cpu = statistics.median(pooled(kind, "cpu_per_move"))
            pixels = pooled(kind, "to_pixels")
            unshown = sum(run["unshown"] for run in found[(ratio, kind)])
            line(f"ratio {ratio}, {kind}: CPU per move {cpu:.3f} ms / bare {bare_cpu:.3f}",
                 cpu / bare_cpu, cpu_limit.get(ratio, 0.5))
            line(f"ratio {ratio}, {kind}: move to pixels {statistics.median(pixels):.3f} ms / "
                 f"bare {bare_pixels:.3f}", statistics.median(pixels) / bare_pixels, 0.6,
                 f"  ({len(pixels)} moves{f', {unshown} not shown' if unshown else ''})")
            if unshown:
                fail()
    print(f"  (load after the runs: {load()})")


def soak():
    print(f"== A long game's memory ({load()})")
    for ratio in SOAK_RATIOS:
        # After the first game's pictures (300 drags), 300 more drags to random places, four in
        # five leaving the card over an edge: what the resident memory grows by.
        dealt, warm, after = run_json(
            [TOOLS / "table-drags", "--ratio", ratio, "--play", "soak", 300, 300, "--", SKELLOW],
            ratio_env(ratio))["resident_kb"]
        limit = 1024 * ratio
        grown = after - warm
        print(f"  ratio {ratio}: resident {dealt / 1024:.1f} MiB dealt, {warm / 1024:.1f} after "
              f"300 drags, {after / 1024:.1f} after 300 more: grown {grown} kB  "
              f"(target <= {limit})  {verdict(grown, limit)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("json", nargs="?", default=str(BUILD / "bench.json"),
                        help="where Google Benchmark's JSON goes")
    parser.add_argument("--parts", default=",".join(PARTS),
                        help="which parts to run, of " + ", ".join(PARTS))
    args = parser.parse_args()
    parts = args.parts.split(",")
    unknown = set(parts) - set(PARTS)
    if unknown:
        parser.error("no such part: " + ", ".join(sorted(unknown)))
    if "painting" in parts:
        painting(args.json)
    x_parts = [part for part in parts if part != "painting"]
    if not x_parts:
        return
    # Qt wants a private runtime directory; a fresh container has none.
    runtime = None
    if not os.environ.get("XDG_RUNTIME_DIR"):
        runtime = tempfile.mkdtemp()
        os.environ["XDG_RUNTIME_DIR"] = runtime
    os.environ.pop("QT_QPA_PLATFORM", None)
    os.environ.pop("QT_SCALE_FACTOR", None)
    try:
        with Xvfb() as screen:
            os.environ["DISPLAY"] = screen.display
            for part in x_parts:
                globals()[part]()
    finally:
        if runtime:
            shutil.rmtree(runtime, ignore_errors=True)
    print(f"  (load at the end: {load()})")


if __name__ == "__main__":
    main()
    sys.exit(1 if failed else 0)
