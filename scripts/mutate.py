"""Mutation testing of the game logic: small faults put into the core's sources and headers one
at a time, each built and run against the tests that need only the core. A mutant the tests let pass is a
change no test notices; scripts/mutate runs this with the set-up done.

The tree is never written: every lane works on a scratch copy under build-mutate/, so an
interrupted run leaves the sources as they were (the next run brings the copies back in line).
"""

import argparse
import hashlib
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCRATCH = ROOT / "build-mutate"
GTEST_LIBS = {"GTest::gtest", "GTest::gtest_main", "GTest::gmock", "GTest::gmock_main"}


@dataclass
class Mutant:
    file: str  # relative to the root
    line: int
    column: int
    start: int  # offsets into the file's text
    end: int
    replacement: str
    change: str  # what a reader is shown


# ---------------------------------------------------------------------------------------------
# Finding what to mutate and what to run


def core_folders():
    """The folders of the game logic and their libraries, as each folder's CMakeLists.txt
    declares it with skellow_core_folder(NAME SOURCES...): {folder: (target, [sources])}, the
    folder and the sources relative to the root."""
    folders = {}
    for cmake in sorted(ROOT.rglob("CMakeLists.txt")):
        relative = cmake.parent.relative_to(ROOT)
        if relative.parts and (relative.parts[0].startswith("build") or relative.parts[0] == "tests"):
            continue
        text = re.sub(r"#.*", "", cmake.read_text())
        for name, words in re.findall(r"skellow_core_folder\(\s*(\w+)([^)]*)\)", text):
            sources = [str(relative / w) for w in words.split() if w.endswith(".cpp")]
            folders[str(relative)] = (name, sources)
    if not folders:
        sys.exit("mutate: no skellow_core_folder() in any CMakeLists.txt")
    return folders


def core_files(folders):
    """What may be mutated: every source of the game logic and every header beside them, where
    inline functions and templates hold logic too."""
    files = []
    for folder, (_, sources) in folders.items():
        files += sources
        files += sorted(str(h.relative_to(ROOT)) for h in (ROOT / folder).glob("*.h"))
    return files


def core_test_binaries():
    """Test executables that link the core and GoogleTest only, so they need no display:
    (target name, folder of its CMakeLists.txt relative to the root)."""
    binaries = []
    for cmake in sorted((ROOT / "tests").rglob("CMakeLists.txt")):
        text = re.sub(r"#.*", "", cmake.read_text())
        for name, libs in re.findall(r"target_link_libraries\(\s*(\w+)\s+PRIVATE([^)]*)\)", text):
            libs = set(libs.split())
            if "skellow_core" in libs and libs <= GTEST_LIBS | {"skellow_core"}:
                if re.search(r"add_executable\(\s*" + name + r"\b", text):
                    binaries.append((name, cmake.parent.relative_to(ROOT)))
    return binaries


# ---------------------------------------------------------------------------------------------
# The mutation operators


def mask(text):
    """The text with comments, preprocessor lines and the insides of literals blanked, offsets
    kept, so operators are looked for in code only."""
    out = list(text)
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            while i < n and text[i] != "\n":
                out[i] = " "
                i += 1
            continue
        if c == "\n":
            line_start = True
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out[i] = " "
                i += 1
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            for k in range(i + 1, min(j, n)):
                out[k] = " "
            i = j + 1
        else:
            i += 1
    return "".join(out)


COMPARISONS = {
    "<": ["<=", ">"],
    "<=": ["<", ">="],
    ">": [">=", "<"],
    ">=": [">", "<="],
    "==": ["!="],
    "!=": ["=="],
}
DECLARATION = re.compile(
    r"(const|constexpr|static|auto|using|namespace|class|struct|enum|template|typedef|"
    r"friend|virtual|explicit|inline|extern|unsigned|signed|int|float|double|bool|char|"
    r"short|long|void|std::)\b"
    r"|[A-Za-z_][\w:]*(<[^;=()]*>)?[&*]?\s+[&*]?[A-Za-z_]\w*\s*(=|;|\(|\{)"
)
CONTROL = ("if", "else", "for", "while", "switch", "do", "case", "default", "try", "catch")
NO_VALUE = {"{}", "nullptr", "std::nullopt", "0", "false", '""'}


def closing(code, open_at):
    """Offset of the bracket that closes the one at open_at."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    for i in range(open_at, len(code)):
        if code[i] in pairs:
            stack.append(pairs[code[i]])
        elif code[i] in ")]}":
            if not stack or stack.pop() != code[i]:
                return -1
            if not stack:
                return i
    return -1


def statements(code):
    """(start, end) of each simple statement, end just past its semicolon: runs of code that
    begin after a ;, { or }, a control header or a label, and end at a ; outside brackets."""
    starts = set()
    for m in re.finditer(r"[;{}]", code):
        starts.add(m.end())
    for m in re.finditer(r"\b(if|for|while|switch)\s*\(", code):
        end = closing(code, m.end() - 1)
        if end > 0:
            starts.add(end + 1)
    for m in re.finditer(r"\belse\b|\b(case\b[^;:]*|default\s*):(?!:)", code):
        starts.add(m.end())
    # Inside brackets (a for header's parts, a call's arguments) nothing is a statement.
    depth, depths = 0, []
    for ch in code:
        depths.append(depth)
        if ch in "([":
            depth += 1
        elif ch in ")]":
            depth -= 1
    found = []
    for start in sorted(starts):
        if start < len(depths) and depths[start] > 0:
            continue
        i = start
        while i < len(code) and code[i].isspace():
            i += 1
        if i >= len(code) or code[i] in ";{}()":
            continue
        j, depth = i, 0
        while j < len(code):
            ch = code[j]
            if ch in "([{":
                depth += 1
            elif ch in ")]}":
                if depth == 0:
                    break
                depth -= 1
            elif ch == ";" and depth == 0:
                found.append((i, j + 1))
                break
            j += 1
    return sorted(set(found))


def snippet(text, limit=60):
    flat = " ".join(text.split())
    return flat if len(flat) <= limit else flat[: limit - 3] + "..."


def mutants_of(path):
    text = (ROOT / path).read_text()
    code = mask(text)
    lines = [0]
    for m in re.finditer("\n", text):
        lines.append(m.end())

    def column_of(offset):
        return offset - lines[line_of(offset) - 1] + 1

    def line_of(offset):
        lo, hi = 0, len(lines) - 1
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if lines[mid] <= offset:
                lo = mid
            else:
                hi = mid - 1
        return lo + 1

    def source_line(offset):
        n = line_of(offset)
        end = text.find("\n", lines[n - 1])
        return text[lines[n - 1] : end if end >= 0 else len(text)].strip()

    found = []

    def add(start, end, replacement, change):
        found.append(Mutant(path, line_of(start), column_of(start), start, end, replacement,
                            change))

    # A comparison flipped or loosened; clang-format puts spaces around binary operators and
    # none inside template brackets, which tells the two apart.
    for m in re.finditer(r"(?<=\s)(<=|>=|==|!=|<|>)(?=\s)", code):
        for other in COMPARISONS[m.group(1)]:
            add(m.start(), m.end(), other, f"`{m.group(1)}` -> `{other}` in `{snippet(source_line(m.start()))}`")

    # && and || swapped.
    for m in re.finditer(r"(?<=\s)(&&|\|\|)(?=\s)", code):
        other = "||" if m.group(1) == "&&" else "&&"
        add(m.start(), m.end(), other, f"`{m.group(1)}` -> `{other}` in `{snippet(source_line(m.start()))}`")

    # A constant off by one; a template argument (`array<T, 13>`) is left alone.
    for m in re.finditer(r"(?<![\w.])(\d+\.\d*|\d+)([fFuUlL]*)(?![\w.])(?!\s*>)", code):
        digits, suffix = m.group(1), m.group(2)
        if "." in digits:
            value = float(digits)
            ones = [value + 1, value - 1]
            texts = [repr(v) if v >= 0 else None for v in ones]
        else:
            value = int(digits)
            texts = [str(value + 1), str(value - 1) if value > 0 else None]
        for t in texts:
            if t is not None:
                add(m.start(), m.end(), t + suffix, f"`{digits}{suffix}` -> `{t}{suffix}` in `{snippet(source_line(m.start()))}`")

    # A condition negated.
    for m in re.finditer(r"\b(if|while)\s*\(", code):
        open_at = m.end() - 1
        close = closing(code, open_at)
        condition = text[open_at + 1 : close]
        if close < 0 or re.match(r"\s*(const|auto|constexpr)\b", condition):
            continue
        add(open_at + 1, close, f"!({condition})", f"negated `{m.group(1)} ({snippet(condition, 50)})`")

    # A statement removed, or its return value replaced.
    for start, end in statements(code):
        body = code[start:end]
        original = text[start:end]
        word = re.match(r"[A-Za-z_]\w*", body)
        word = word.group(0) if word else ""
        if word == "return":
            value = body[len("return") : -1].strip()
            if not value:
                add(start, end, ";", "removed `return;`")
                continue
            value_text = text[start + len("return") : end - 1].strip()
            if value_text == "true":
                add(start, end, "return false;", "`return true;` -> `return false;`")
            elif value_text == "false":
                add(start, end, "return true;", "`return false;` -> `return true;`")
            elif value_text not in NO_VALUE:
                add(start, end, "return {};", f"`return {snippet(value_text, 50)};` -> `return {{}};`")
            continue
        if word in ("break", "continue"):
            add(start, end, ";", f"removed `{word};`")
            continue
        if word in CONTROL or DECLARATION.match(body):
            continue
        add(start, end, ";", f"removed `{snippet(original)}`")

    found.sort(key=lambda mu: (mu.line, mu.start, mu.replacement))
    return found


# ---------------------------------------------------------------------------------------------
# Lanes: a scratch copy of the tree with a build of the core tests in each


class Stopped(Exception):
    pass


stopping = threading.Event()
running = set()
running_lock = threading.Lock()


def run(command, timeout=None, **kwargs):
    """Runs a command in a process group of its own, which a timeout or an interrupt ends whole.
    Returns its exit code, or None when the time ran out."""
    if stopping.is_set():
        raise Stopped()
    process = subprocess.Popen(command, start_new_session=True, **kwargs)
    with running_lock:
        running.add(process)
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        end(process)
        return None
    finally:
        with running_lock:
            running.discard(process)
        if stopping.is_set():
            raise Stopped()


def end(process):
    """Ends a command and whatever it started. Ninja runs each compiler in a process group of its
    own and ends them when asked politely, so the group is asked first: a compiler left behind
    could write a mutant's object after its source was put back."""
    for sig, grace in ((signal.SIGTERM, 5), (signal.SIGKILL, None)):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=grace)
            return
        except subprocess.TimeoutExpired:
            pass


def sync_copy(source, copy):
    """Makes the copy hold the tree's files, byte for byte; a file that already matches keeps its
    time stamp, so builds stay incremental across runs."""
    wanted = set()
    for folder, dirs, files in os.walk(source):
        here = Path(folder)
        if here == source:
            dirs[:] = [d for d in dirs if not d.startswith("build") and d not in (".git", ".cache")]
        for name in files:
            if name == ".git":
                continue
            relative = (here / name).relative_to(source)
            wanted.add(relative)
            target = copy / relative
            data = (here / name).read_bytes()
            if target.exists() and target.read_bytes() == data:
                continue
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(data)  # a new time stamp: whatever was built from it rebuilds
            shutil.copymode(here / name, target)
    for folder, _, files in os.walk(copy):
        for name in files:
            relative = (Path(folder) / name).relative_to(copy)
            if relative not in wanted:
                (copy / relative).unlink()


class Lane:
    def __init__(self, number, binaries, jobs, folders):
        self.number = number
        # Where each core source's object lies in the build.
        self.object_paths = {}
        for folder, (target, sources) in folders.items():
            for source in sources:
                self.object_paths[source] = (Path(folder) / "CMakeFiles" / f"{target}.dir" /
                                             (Path(source).name + ".o"))
        self.src = SCRATCH / f"lane-{number}" / "src"
        self.build = SCRATCH / f"lane-{number}" / "build"
        self.binaries = binaries
        self.jobs = jobs
        self.targets = [name for name, _ in binaries]
        self.current = None  # the file that holds a mutant, if any
        self.originals = {}
        self.objects = {}
        self.log = SCRATCH / f"lane-{number}" / "last.log"
        # Present while the lane's build may hold objects of mutants.
        self.dirty = SCRATCH / f"lane-{number}" / "mutating"

    def outputs_of(self, path):
        """What a change to the file can alter: a source's own object; for a header, every
        core object and the test binaries, which include headers too."""
        if path in self.object_paths:
            return [self.build / self.object_paths[path]]
        return ([self.build / o for o in self.object_paths.values()] +
                [self.build / folder / name for name, folder in self.binaries])

    def outputs(self, path):
        return [hashlib.sha256(o.read_bytes()).digest() if o.exists() else None
                for o in self.outputs_of(path)]

    def prepare(self, files, sources):
        self.src.mkdir(parents=True, exist_ok=True)
        sync_copy(ROOT, self.src)
        if self.dirty.exists():
            # An interrupted run may have left an object built from a mutant: build the core
            # again from its sources.
            for path in sources:
                (self.src / path).touch()
        with open(self.log, "w") as log:
            if not (self.build / "build.ninja").exists():
                code = run(["cmake", "-S", str(self.src), "-B", str(self.build), "-G", "Ninja",
                            "-DCMAKE_BUILD_TYPE=Release", "-DSKELLOW_TESTS=ON", "-DSKELLOW_BENCH=OFF"],
                           stdout=log, stderr=subprocess.STDOUT)
                if code != 0:
                    return f"configuring lane {self.number} failed; see {self.log}"
            if self.compile(log, self.jobs) != 0:
                return f"the unchanged core does not build; see {self.log}"
        self.dirty.unlink(missing_ok=True)
        for path in files:
            self.originals[path] = (self.src / path).read_bytes()
            self.objects[path] = self.outputs(path)
        return None

    def compile(self, log, jobs=2):
        return run(["ninja", "-C", str(self.build), f"-j{jobs}", *self.targets],
                   timeout=900, stdout=log, stderr=subprocess.STDOUT)

    def test(self, timeout):
        """'passed', 'failed' or 'timed out', for the whole set of core test binaries."""
        for name, folder in self.binaries:
            code = run([str(self.build / folder / name)], timeout=timeout,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=self.build)
            if code is None:
                return "timed out"
            if code != 0:
                return "failed"
        return "passed"

    def restore(self):
        if self.current is not None:
            (self.src / self.current).write_bytes(self.originals[self.current])
            self.current = None

    def try_mutant(self, mutant, timeout):
        if self.current not in (None, mutant.file):
            self.restore()
        self.dirty.touch()
        original = self.originals[mutant.file].decode()
        changed = original[: mutant.start] + mutant.replacement + original[mutant.end :]
        (self.src / mutant.file).write_text(changed)
        self.current = mutant.file
        with open(self.log, "w") as log:
            if self.compile(log) != 0:
                return "no build"
        before = self.objects[mutant.file]
        if None not in before and self.outputs(mutant.file) == before:
            return "same code"
        return self.test(timeout)


# ---------------------------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(
        prog="scripts/mutate",
        description="Mutation testing of skellow_core against the tests that need only the core.")
    parser.add_argument("files", nargs="*", metavar="FILE",
                        help="core files to mutate (default: every source and header of skellow_core)")
    default_lanes = max(1, min(4, (os.cpu_count() or 2) // 2))
    parser.add_argument("-j", "--lanes", type=int, default=default_lanes,
                        help=f"builds working at once (default {default_lanes})")
    parser.add_argument("--timeout", type=float, default=None,
                        help="seconds each test binary may run on a mutant (default: ten times "
                        "its run on the unchanged core, at least 10)")
    parser.add_argument("--list", action="store_true", help="only list the mutants")
    parser.add_argument("-v", "--verbose", action="store_true", help="print every mutant's fate")
    args = parser.parse_args()

    folders = core_folders()
    sources = [s for _, folder_sources in folders.values() for s in folder_sources]
    every = core_files(folders)
    if args.files:
        files = []
        for f in args.files:
            relative = os.path.relpath(os.path.abspath(f), ROOT)
            if relative not in every:
                sys.exit(f"mutate: {f} is not a file of skellow_core ({', '.join(every)})")
            files.append(relative)
    else:
        files = every
    mutants = [m for path in files for m in mutants_of(path)]
    if args.list:
        for m in mutants:
            print(f"{m.file}:{m.line}:{m.column}: {m.change}")
        print(f"{len(mutants)} mutants")
        return 0

    binaries = core_test_binaries()
    if not binaries:
        sys.exit("mutate: no test binary links only skellow_core")
    lanes_count = max(1, min(args.lanes, len(mutants)))
    jobs = max(1, (os.cpu_count() or 2) // lanes_count)
    lanes = [Lane(n, binaries, jobs, folders) for n in range(lanes_count)]

    def interrupted(signum, frame):
        stopping.set()
        with running_lock:
            for process in running:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass

    signal.signal(signal.SIGINT, interrupted)
    signal.signal(signal.SIGTERM, interrupted)

    began = time.monotonic()
    print(f"mutate: {len(mutants)} mutants of {len(files)} files, {lanes_count} lanes; "
          f"tests: {', '.join(name for name, _ in binaries)}", file=sys.stderr)
    try:
        errors = []

        def prepare(lane):
            try:
                errors.append(lane.prepare(files, sources))
            except Stopped:
                pass

        threads = [threading.Thread(target=prepare, args=(lane,)) for lane in lanes]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        if stopping.is_set():
            raise Stopped()
        for error in errors:
            if error:
                sys.exit(f"mutate: {error}")
        start = time.monotonic()
        if lanes[0].test(None) != "passed":
            sys.exit("mutate: the core tests fail on the unchanged core")
        timeout = args.timeout or max(10.0, 10 * (time.monotonic() - start))
    except Stopped:
        print("mutate: interrupted", file=sys.stderr)
        return 130

    work = queue.Queue()
    for index, m in enumerate(mutants):
        work.put((index, m))
    fates = [None] * len(mutants)
    done = [0]
    done_lock = threading.Lock()

    def lane_loop(lane):
        try:
            while True:
                try:
                    index, m = work.get_nowait()
                except queue.Empty:
                    break
                fate = lane.try_mutant(m, timeout)
                fates[index] = fate
                with done_lock:
                    done[0] += 1
                    if args.verbose or fate == "passed":
                        label = {"passed": "survived", "failed": "killed",
                                 "timed out": "killed (timed out)", "no build": "does not compile",
                                 "same code": "same code as the original"}[fate]
                        print(f"[{done[0]}/{len(mutants)}] {label}: {m.file}:{m.line}:{m.column}: "
                              f"{m.change}",
                              file=sys.stderr)
                    elif done[0] % 50 == 0:
                        print(f"[{done[0]}/{len(mutants)}]", file=sys.stderr)
        except Stopped:
            pass
        finally:
            lane.restore()
            if not stopping.is_set():
                # Put back in time: whatever was built from the mutants rebuilds.
                lane.dirty.unlink(missing_ok=True)

    threads = [threading.Thread(target=lane_loop, args=(lane,)) for lane in lanes]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if stopping.is_set():
        print("mutate: interrupted; the tree was not touched", file=sys.stderr)
        return 130

    counted = [(m, f) for m, f in zip(mutants, fates) if f in ("passed", "failed", "timed out")]
    survivors = [m for m, f in counted if f == "passed"]
    killed = len(counted) - len(survivors)
    no_build = fates.count("no build")
    same = fates.count("same code")
    timed_out = fates.count("timed out")

    for m in survivors:
        print(f"{m.file}:{m.line}:{m.column}: {m.change}")
    folders = {}
    for m, f in counted:
        folder = os.path.dirname(m.file)
        k, n = folders.get(folder, (0, 0))
        folders[folder] = (k + (f != "passed"), n + 1)
    for folder, (k, n) in sorted(folders.items()):
        print(f"  {folder}: {k} killed of {n} ({100 * k / n:.0f}%)")
    minutes = (time.monotonic() - began) / 60
    print(f"not counted: {no_build} that do not compile, {same} that compile to the same code as "
          f"the original; {timed_out} killed by the {timeout:.0f} s time limit; "
          f"{minutes:.1f} min on {lanes_count} lanes")
    percent = 100 * killed / len(counted) if counted else 0
    print(f"mutants: {killed} killed of {len(counted)} ({percent:.0f}%)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
