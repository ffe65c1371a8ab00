#!/usr/bin/python3
"""Whole games as a blind player plays them: the real program read by the Orca screen reader on
a private desktop, driven by keys and by the mouse.

The first game chooses its options by keys and plays a 24-card spread to the win: the table's
state asked for at the start, midway and at the end, the spread read line by line in Orca's flat
review, a refused move and the pile under the refused card, Tab away and back, and a stretch by
mouse (hover, press, a drag over a pile and its release, right clicks, a click while the keys
carry a card); then the About box, and Enter ends the program. The second game deals the deck
face down in one pile.

    orca_game.py [--log DIR] [--orca-debug] PATH-TO-SKELLOW

After each step Orca must have said what it is given to hear, in order, and nothing it must not
say. Prints what Orca said at each step, with the time the step took. Exits 0 when all was
heard.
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
# once. Both games take about a minute.
STEP_WAIT = 30.0
GAME_WAIT = 540.0

RANKS = ["Nine", "Ten", "Jack", "Queen", "King", "Ace"]
SUITS = ["Diamonds", "Clubs", "Hearts", "Spades"]
DECK = [f"{rank} of {suit}" for rank in RANKS for suit in SUITS]
# The corner each suit of a natural deck is built on, by the key that carries a card over it.
CORNERS = {"Diamonds": ("1", "top-left"), "Clubs": ("2", "top-right"),
           "Hearts": ("3", "bottom-left"), "Spades": ("4", "bottom-right")}


class Step:
    """What the player does, and what must be heard after it: each text of `heard` in order,
    none of `unheard`."""

    def __init__(self, heard, unheard=()):
        self.heard = [heard] if isinstance(heard, str) else list(heard)
        self.unheard = list(unheard)


class Keys(Step):
    """Keys by xdotool's names, several to a step apart by spaces."""

    def __init__(self, keys, heard, unheard=()):
        super().__init__(heard, unheard)
        self.keys = keys

    def __str__(self):
        return self.keys or "(start)"

    def do(self, game):
        for key in self.keys.split():
            game.xdotool("key", "--clearmodifiers", key)


class Mouse(Step):
    """The mouse: moved onto a place of the table by its name (the nth of that name, in the
    table's reading order), then its buttons pressed ("down 1"), let go ("up 1") or clicked
    ("click 3"), or moved there in a few steps with a button held ("drag")."""

    def __init__(self, action, heard, place=None, nth=0, unheard=()):
        super().__init__(heard, unheard)
        self.action, self.place, self.nth = action, place, nth

    def __str__(self):
        return f"mouse {self.action}" + (f" on {self.place!r}" if self.place else "")

    def do(self, game):
        verb, *button = self.action.split()
        if self.place:
            x, y = game.point_on(self.place, self.nth)
            if verb == "drag":
                fx, fy = game.mouse()
                for i in range(1, 6):
                    game.xdotool("mousemove", str(fx + (x - fx) * i // 5),
                                 str(fy + (y - fy) * i // 5))
                    time.sleep(0.03)
            else:
                game.xdotool("mousemove", str(x), str(y))
                time.sleep(0.1)
        if verb in ("down", "up"):
            game.xdotool("mouse" + verb, *button)
        elif verb == "click":
            game.xdotool("click", *button)


def play(card):
    """The four keys that lay the deck's first card on its suit's corner pile."""
    key, corner = CORNERS[card.split()[-1]]
    return [Keys("Home", card), Keys("space", "picked up"),
            Keys(key, f"over the {corner} pile"), Keys("space", f"laid on the {corner} pile")]


def options():
    """Tab through the options, the first into each group naming the option chosen there, to
    the 24-card deck."""
    return [
        Keys("", "Play"),
        Keys("Tab", "Exit"),
        Keys("Tab", ["Card Size panel", "Normal"], unheard=["Card Size."]),
        Keys("Tab", ["Back Design panel", "slider", "1 of 4"], unheard=["Back design 1"]),
        # The position in words, not the bare number as well.
        Keys("Down", "2 of 4", unheard=["2\n"]),
        Keys("Tab", "Natural"),
        Keys("Tab", "Face Up"),
        Keys("Tab", "Spread"),
        Keys("Tab", ["Deck Type panel", "Standard", "Standard 52-card deck"]),
        # The arrows say the option and its deck, not the frame again.
        Keys("Down Down Down Down", "without any 2, 3, 4, 5, 6, 7, or 8s",
             unheard=["Deck Type"]),
        Keys("Tab", "Play"),
        Keys("shift+Tab", "24-card deck"),
    ]


def first_game():
    empty = "empty, any Nine"
    table = [
        Keys("alt+p", "Card table", unheard=["dialog"]),
        Keys("s", f"24 cards on the table; top-left pile: {empty}; top-right pile: {empty}; "
                  f"bottom-left pile: {empty}; bottom-right pile: {empty}"),
        # Flat review, line by line from the top: the corners, the spread, the corners below.
        Keys("KP_Up", "Pile (empty) Pile (empty)"),
        Keys("KP_Prior", " ".join(DECK)),
        Keys("KP_Prior", "Pile (empty) Pile (empty)"),
        Keys("KP_Prior", "Current Card:"),
        # The pointer rests on the deck's first card: the first key names it all the same.
        Keys("Home", "Nine of Diamonds"),
        Keys("Right", "Nine of Clubs"),
        Keys("Left", "Nine of Diamonds"),
        Keys("space", "picked up"),
        Keys("2", "over the top-right pile"),
        Keys("1", "over the top-left pile"),
        Keys("space", ["Pile (Nine of Diamonds)",
                       "laid on the top-left pile, next the Ten of Diamonds"]),
        Keys("Home", "Nine of Clubs"),
        Keys("space", "picked up"),
        Keys("Escape", "put back"),
        Keys("f", "face down"),
        Keys("f", "face up"),
        # A club on the diamonds is refused by a box, and left lying over the pile.
        Keys("space", "picked up"),
        Keys("1", "over the top-left pile"),
        Keys("space", "follow suit"),
        Keys("Return", ["Nine of Clubs", "left on the table"], unheard=["dialog"]),
        # The pile under it is heard all the same.
        Keys("1", ["Pile (Nine of Diamonds)", "next the Ten of Diamonds, under the Nine of Clubs"]),
        Keys("space", "picked up, over the top-left pile"),
        Keys("2", "over the top-right pile"),
        Keys("space", "laid on the top-right pile, next the Ten of Clubs"),
        # Away from the table and back: where the pointer rests.
        Keys("Tab", "Exit"),
        Keys("shift+Tab", ["Card table", "Pile (Nine of Clubs)"]),
        # By mouse.
        Mouse("move", "Nine of Spades", place="Nine of Spades"),
        Mouse("move", "Nine of Hearts", place="Nine of Hearts"),
        Mouse("down 1", ["Nine of Hearts", "picked up"]),
        Mouse("drag", "over the bottom-left pile", place="Pile (empty)", nth=0),
        Mouse("up 1", ["Pile (Nine of Hearts)",
                       "laid on the bottom-left pile, next the Ten of Hearts"]),
        Mouse("move", "Nine of Spades", place="Nine of Spades"),
        Mouse("click 3", ["Nine of Spades", "face down"]),
        Mouse("click 3", ["Nine of Spades", "face up"]),
        Keys("Home", "Nine of Spades"),
        Keys("space", "picked up"),
        # A click lets the card the keys carry go where it lies before it does what it does.
        Mouse("click 1", ["Pile (empty)", "laid on the table, any Nine"], place="Pile (empty)"),
        Keys("s", "21 cards on the table; top-left pile: Nine of Diamonds, next the Ten of "
                  "Diamonds; top-right pile: Nine of Clubs, next the Ten of Clubs; bottom-left "
                  "pile: Nine of Hearts, next the Ten of Hearts; bottom-right pile: " + empty),
    ]
    for card in DECK[3:-1]:
        table += play(card)
    table += play(DECK[-1])[:-1] + [
        # The last card is said laid as the win's box is read, and not again after it.
        Keys("space", ["laid on the bottom-right pile", "YOU WIN", "CONGRATULATIONS!"]),
        Keys("Return", ["Pile (Ace of Spades)", "complete"], unheard=["laid on", "dialog"]),
        Keys("s", "no cards on the table; top-left pile: Ace of Diamonds, complete; top-right "
                  "pile: Ace of Clubs, complete; bottom-left pile: Ace of Hearts, complete; "
                  "bottom-right pile: Ace of Spades, complete"),
        Keys("alt+a", "Skellow version 0.0.1"),
        Keys("Return", ["Card table", "Pile (Ace of Spades)"]),
    ]
    return options() + table


def second_game():
    """The deck face down in one pile in the middle."""
    return [
        Keys("", "Play"),
        Keys("Tab Tab Tab Tab Tab", "Face Up"),
        Keys("Down", "Face Down"),
        Keys("Tab", "Spread"),
        Keys("Down", "In Pile"),
        Keys("Tab", "Standard"),
        Keys("Down Down Down Down", "24-card deck"),
        Keys("alt+p", "Card table"),
        Keys("Home", ["Pile (Ace of Spades)", "face down"]),
        Keys("space", "picked up, over the deck, face down"),
        Keys("Escape", "put back, face down"),
        Keys("f", "a pile does not turn over"),
        Mouse("move", ["Pile (empty)", "any Nine"], place="Pile (empty)", nth=3),
        Mouse("move", ["Pile (Ace of Spades)", "face down"], place="Pile (Ace of Spades)"),
        Mouse("click 3", "a pile does not turn over"),
    ]


def tail(path, lines=15):
    try:
        with open(path, errors="replace") as text:
            return "".join(text.readlines()[-lines:])
    except OSError:
        return ""


class Game:
    """The program on the desktop, as the steps drive it."""

    def __init__(self, env, reader, program):
        self.env, self.reader, self.program = env, reader, program

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL, timeout=30).stdout.split()

    def mouse(self):
        where = dict(field.split("=") for field in self.xdotool("getmouselocation", "--shell"))
        return int(where["X"]), int(where["Y"])

    def point_on(self, name, nth):
        """A point of the screen on the table's place of that name, as assistive technology
        tells where it lies."""
        import pyatspi

        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "Skellow":
                continue
            for window in app:
                if window is None or window.name != "Skellow":
                    continue
                for node in window:
                    if node is not None and node.name == "Card table":
                        places = [p for p in node if p is not None and p.name == name]
                        if len(places) > nth:
                            box = places[nth].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                            return box.x + min(4, box.width // 2), box.y + box.height // 2
        raise screen_reader.Failure(f"no place {name!r} ({nth}) on the table")

    def alive(self):
        return self.program.poll() is None

    def run(self, steps):
        heard = len(self.reader.said())
        for number, step in enumerate(steps, 1):
            begun = time.monotonic()
            step.do(self)
            first = heard
            try:
                for text in step.heard:
                    heard = self.reader.wait_for(text, heard, STEP_WAIT, self.alive)
            finally:
                self.reader.wait_for_quiet()
                said = self.reader.said()
                print(f"> {number}: {step}  [{time.monotonic() - begun:.1f} s]"
                      f"  wanted: {step.heard!r}", flush=True)
                for line in said[first:]:
                    print(f"    said: {line}", flush=True)
                heard = len(said)
            spoken = "\n".join(said[first:]) + "\n"
            for text in step.unheard:
                if text in spoken:
                    raise screen_reader.Failure(f"step {number} ({step}): heard {text!r}")
        # Enter at the table presses Exit.
        self.xdotool("key", "Return")
        try:
            status = self.program.wait(STEP_WAIT)
        except subprocess.TimeoutExpired:
            raise screen_reader.Failure("Enter at the table did not end the program")
        if status != 0:
            raise screen_reader.Failure(f"the program ended with status {status}")


def run(program_path, directory, orca_debug):
    with desktop.private_desktop() as env:
        started = []
        try:
            t0 = time.monotonic()
            reader, env = screen_reader.start(
                env, directory, started,
                orca_log=os.path.join(directory, "orca-debug.txt") if orca_debug else None)
            print(f"orca: on after {time.monotonic() - t0:.1f} s", flush=True)
            for number, steps in enumerate((first_game(), second_game()), 1):
                output = open(os.path.join(directory, f"skellow-{number}.out"), "w")
                program = desktop.spawn([program_path], started, env=env,
                                        stdin=subprocess.DEVNULL, stdout=output,
                                        stderr=subprocess.STDOUT)
                print(f"--- game {number}", flush=True)
                Game(env, reader, program).run(steps)
            print(f"orca game: all heard in {time.monotonic() - t0:.1f} s")
        except screen_reader.Failure:
            for name in ("skellow-1.out", "skellow-2.out", "orca.out",
                         "speech-dispatcher.out"):
                print(f"--- {name}:\n{tail(os.path.join(directory, name))}", file=sys.stderr)
            raise
        finally:
            desktop.kill_all(started)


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
