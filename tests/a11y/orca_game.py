#!/usr/bin/python3
"""A whole game as a blind player plays it: the real program read by the Orca screen reader on
a private desktop, driven by keys alone. The options are chosen, a 24-card game is played to
the win with one refused move, a card put back and one turned, the About box is read and Enter
ends the program. After each step Orca must have said what the table holds for it.

    orca_game.py [--log DIR] [--orca-debug] PATH-TO-SKELLOW

Prints what Orca said at each step, with the time the step took. Exits 0 when all was heard.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
import screen_reader  # noqa: E402

# Generous, as the sanitizers slow the program several times; a step that is heard goes on at
# once. The whole game takes about a minute.
STEP_WAIT = 30.0
GAME_WAIT = 540.0

RANKS = ["Nine", "Ten", "Jack", "Queen", "King", "Ace"]
SUITS = ["Diamonds", "Clubs", "Hearts", "Spades"]
# The corner each suit of a natural deck is built on, by the key that carries a card over it.
CORNERS = {"Diamonds": ("1", "top-left"), "Clubs": ("2", "top-right"),
           "Hearts": ("3", "bottom-left"), "Spades": ("4", "bottom-right")}


def play(card):
    """The four keys that lay the deck's first card on its suit's corner pile."""
    key, corner = CORNERS[card.split()[-1]]
    return [("Home", card), ("space", "picked up"), (key, f"over the {corner} pile"),
            ("space", f"laid on the {corner} pile")]


def steps():
    """(keys, what must be heard after them) in order; keys are xdotool's names, several
    to a step apart by spaces."""
    options = [
        ("", "Play"),
        ("Tab", "Exit"),
        # The first Tab into a group names the option chosen in it.
        ("Tab", "Normal"),
        ("Tab", "Back design 1 of 4"),
        ("Down", "Back design 2 of 4"),
        ("Tab", "Natural"),
        ("Tab", "Face Up"),
        ("Tab", "Spread"),
        ("Tab", "Standard 52-card deck"),
        ("Down Down Down Down", "without any 2, 3, 4, 5, 6, 7, or 8s"),
        ("Tab", "Play"),
        ("shift+Tab", "24-card deck"),
        ("alt+p", "Card table"),
    ]
    deck = [f"{rank} of {suit}" for rank in RANKS for suit in SUITS]
    table = [
        # The pointer rests on the deck's first card: the first key names it all the same.
        ("Home", "Nine of Diamonds"),
        ("Right", "Nine of Clubs"),
        ("Left", "Nine of Diamonds"),
        ("space", "picked up"),
        ("2", "over the top-right pile"),
        ("1", "over the top-left pile"),
        ("space", "laid on the top-left pile"),
        ("Home", "Nine of Clubs"),
        ("space", "picked up"),
        ("Escape", "put back"),
        ("f", "face down"),
        ("f", "face up"),
        # A club on the diamonds is refused by a box, and stays on the table.
        ("space", "picked up"),
        ("1", "over the top-left pile"),
        ("space", "follow suit"),
        ("Return", "left on the table"),
        ("space", "picked up"),
        ("2", "over the top-right pile"),
        ("space", "laid on the top-right pile"),
    ]
    for card in deck[2:-1]:
        table += play(card)
    table += play(deck[-1])[:-1] + [("space", "CONGRATULATIONS!"),
                                    ("Return", "laid on the bottom-right pile"),
                                    ("alt+a", "Skellow version 0.0.1"),
                                    ("Return", "Card table")]
    return options + table


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                          stdin=subprocess.DEVNULL, timeout=30).stdout.split()


def tail(path, lines=15):
    try:
        with open(path, errors="replace") as text:
            return "".join(text.readlines()[-lines:])
    except OSError:
        return ""


def run(program_path, directory, orca_debug):
    with desktop.private_desktop() as env:
        started = []
        try:
            t0 = time.monotonic()
            reader, env = screen_reader.start(
                env, directory, started,
                orca_log=os.path.join(directory, "orca-debug.txt") if orca_debug else None)
            print(f"orca: on after {time.monotonic() - t0:.1f} s", flush=True)
            output = open(os.path.join(directory, "skellow.out"), "w")
            program = desktop.spawn([program_path], started, env=env, stdin=subprocess.DEVNULL,
                                    stdout=output, stderr=subprocess.STDOUT)
            alive = lambda: program.poll() is None  # noqa: E731
            heard = len(reader.said())
            for number, (keys, expected) in enumerate(steps(), 1):
                begun = time.monotonic()
                for key in keys.split():
                    xdotool(env, "key", "--clearmodifiers", key)
                first = heard
                try:
                    heard = reader.wait_for(expected, heard, STEP_WAIT, alive)
                finally:
                    reader.wait_for_quiet()
                    said = reader.said()
                    print(f"> {number}: {keys or '(start)'}  [{time.monotonic() - begun:.1f} s]"
                          f"  wanted: {expected!r}", flush=True)
                    for line in said[first:]:
                        print(f"    said: {line}", flush=True)
                    heard = len(said)
            # Enter at the table presses Exit.
            xdotool(env, "key", "Return")
            try:
                status = program.wait(STEP_WAIT)
            except subprocess.TimeoutExpired:
                raise screen_reader.Failure("Enter at the table did not end the program")
            if status != 0:
                raise screen_reader.Failure(f"the program ended with status {status}")
            print(f"orca game: all heard in {time.monotonic() - t0:.1f} s")
        except screen_reader.Failure:
            for name in ("skellow.out", "orca.out", "speech-dispatcher.out"):
                print(f"--- {name}:\n{tail(os.path.join(directory, name))}", file=sys.stderr)
            raise
        finally:
            for process in reversed(started):
                desktop.kill_group(process)


def main(argv):
    log, orca_debug = None, False
    while argv and argv[0].startswith("--"):
        if argv[0] == "--log":
            log = argv[1]
            argv = argv[2:]
        elif argv[0] == "--orca-debug":
            orca_debug = True
            argv = argv[1:]
        else:
            break
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    status = desktop.run_under_private_bus(
        [os.path.abspath(__file__)] + (["--log", log] if log else []) +
        (["--orca-debug"] if orca_debug else []) + [argv[0]], GAME_WAIT)
    if status is not None:
        return status
    directory = log or tempfile.mkdtemp(prefix="skellow-orca-")
    os.makedirs(directory, exist_ok=True)
    try:
        run(os.path.abspath(argv[0]), directory, orca_debug)
    except screen_reader.Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if not log:
            shutil.rmtree(directory, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
