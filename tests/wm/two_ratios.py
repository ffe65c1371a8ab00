#!/usr/bin/python3
"""The real program on two screens of different device pixel ratios, 1 and 2, side by side, as
a player meets them; read off the screen, its windows must be pixel for pixel what the game
draws at the ratio of the screen they are on (table-shot, found by find-shot): the cards and the
previews sharp, and nothing missing or black around them.

    two_ratios.py weston SKELLOW TABLE-SHOT FIND-SHOT
        Debian's weston, nested in an X screen of its own (Xvfb), output 0 at scale 1 and
        output 1 at scale 2, the game one of its Wayland clients. Weston opens a new window on
        the output the pointer is on; dragged onto the other output, the window is told that it
        entered it, never that it left the one it opened on, which Qt keeps as its screen: so
        the game is started with the pointer on output 1. Its options dialog's previews, then, after Return for Play, the
        whole table window must be on that output at ratio 2.
    two_ratios.py x11 SKELLOW TABLE-SHOT FIND-SHOT
        An X screen (Xvfb) made two monitors by RandR, S0 at ratio 1 and S1 at ratio 2 (Qt's
        QT_SCREEN_SCALE_FACTORS), under openbox. The options dialog opens on S0; its title bar
        is dragged onto S1 and back, and its previews must be at each ratio in turn; then Play,
        and the same for the table window (the whole window on S1, the table on S0, where the
        style draws buttons a little differently from the offscreen platform at ratio 1).

Prints what it found. Exits 0 when everything was there. What the screen showed last is kept
beside the test as two-ratios-<case>-<window>.png.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

# Nothing is written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
import desktop  # noqa: E402
import frames  # noqa: E402

# Generous: under the sanitizers the program starts several times slower.
WAIT = 60.0
# The ratio-1 screen is 1024 x 768 device pixels; the ratio-2 one lies right of it, the same
# size in logical pixels, twice as many device pixels each way.
SCREEN = (1024, 768)
X_SCREEN = f"{SCREEN[0] * 3}x{SCREEN[1] * 2}x24"
# The X screen's last pixel, on the ratio-2 screen, where no window comes: the pointer rests
# there, hiding nothing.
AWAY = (SCREEN[0] * 3 - 1, SCREEN[1] * 2 - 1)
WESTON_INI = """\
[core]
idle-time=0
[shell]
panel-position=none
[output]
name=screen0
scale=1
[output]
name=screen1
scale=2
"""


def point_at(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    time.sleep(0.2)


class Check:
    """Looks for the game's pictures on the screen, keeping what failed and what was seen."""

    def __init__(self, tools, work, case):
        self.table_shot, self.find_shot = tools
        self.work, self.case = work, case
        self.pictures = tempfile.mkdtemp(prefix="skellow-shots-")
        self.errors = []

    def picture(self, kind, ratio):
        """The game's own picture of a window, drawn offscreen at the ratio."""
        path = os.path.join(self.pictures, f"{kind}-{ratio}.png")
        if not os.path.exists(path):
            subprocess.run([self.table_shot, f"--{kind}", path, str(ratio)], check=True,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                           capture_output=True)
        return path

    def shown(self, what, kind, ratio, window, name):
        """Whether the picture is on the X window; prints what find-shot says."""
        seen = os.path.join(self.work, f"two-ratios-{self.case}-{name}.png")
        result = subprocess.run([self.find_shot, self.picture(kind, ratio), window, str(WAIT),
                                 seen], capture_output=True, text=True)
        print(f"{what}: {result.stdout.strip() or result.stderr.strip()}")
        if result.returncode != 0:
            self.errors.append(f"{what}: not on the screen as the game draws it at ratio {ratio}")

    def close(self):
        shutil.rmtree(self.pictures, ignore_errors=True)


def output_window(name):
    """The X window weston's x11 backend draws the output in."""
    title = f'"Weston Compositor - {name}"'

    def find():
        children = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True,
                                  text=True).stdout
        return next((line.split()[0] for line in children.splitlines() if title in line), None)
    return frames.wait_for(f"weston's output {name}", find)


def on_weston(skellow, check, started, runtime):
    config = os.path.join(runtime, "weston.ini")
    with open(config, "w") as ini:
        ini.write(WESTON_INI)
    socket = "wayland-skellow"
    desktop.spawn(["weston", "--backend=x11-backend.so", "--use-pixman", "--output-count=2",
                   f"--width={SCREEN[0]}", f"--height={SCREEN[1]}", f"--config={config}",
                   f"--socket={socket}", f"--log={os.path.join(runtime, 'weston.log')}"],
                  started, env=dict(os.environ, XDG_RUNTIME_DIR=runtime),
                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    frames.wait_for("weston's socket", lambda: os.path.exists(os.path.join(runtime, socket)))
    # Both output windows open at the X screen's corner: output 1 goes beside output 0.
    output_window("screen0")
    screen1 = output_window("screen1")
    subprocess.run(["xdotool", "windowmove", screen1, str(SCREEN[0]), "0"], check=True)
    # Into output 0's window and then output 1's, so that weston's pointer enters output 1.
    point_at(SCREEN[0] // 2, SCREEN[1] // 2)
    point_at(*AWAY)

    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
    game = desktop.spawn([skellow], started, env=env)
    check.shown("options dialog opened on output 1", "options", 2, screen1, "options")
    # Return presses Play; the X screen gives keys to the window under the pointer.
    subprocess.run(["xdotool", "key", "Return"], check=True)
    check.shown("table window opened on output 1", "active", 2, screen1, "table")
    return game


def drag(start, end_x):
    """Drags from the start to end_x along its row, as a hand would."""
    point_at(*start)
    subprocess.run(["xdotool", "mousedown", "1"], check=True)
    for step in range(1, 21):
        time.sleep(0.03)
        subprocess.run(["xdotool", "mousemove", str(start[0] + (end_x - start[0]) * step // 20),
                        str(start[1])], check=True)
    time.sleep(0.2)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)


def drag_title(window, to_left):
    """Drags the window by its title bar until its frame's left edge is at to_left."""
    left, top, width, _ = frames.frame(window)
    grip = (left + width // 3, top + 8)
    drag(grip, grip[0] + to_left - left)
    point_at(*AWAY)


def window_of(game, title):
    """The game's shown X window of that title, once it shows; given up at once if the game
    has ended."""
    def find():
        if game.poll() is not None:
            raise RuntimeError(f'the game ended with {game.returncode} before "{title}" showed')
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                             capture_output=True, text=True).stdout.split()
        return ids[0] if ids else None
    return frames.wait_for(f'the window "{title}"', find)


def on_x11(skellow, check, started, runtime):
    # One output, two monitors: Qt makes a screen of each, named after it.
    for monitor, geometry, output in (("S0", "1024/270x768/203+0+0", "screen"),
                                      ("S1", "2048/540x1536/406+1024+0", "none")):
        subprocess.run(["xrandr", "--setmonitor", monitor, geometry, output], check=True,
                       capture_output=True)
    monitors = frames.x("xrandr", "--listmonitors")
    if "Monitors: 2" not in monitors:
        raise RuntimeError(f"the X screen is not two monitors:\n{monitors}")
    frames.start_openbox(started)
    root = frames.x("xwininfo", "-root").split("Window id: ")[1].split()[0]
    point_at(*AWAY)

    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
               QT_SCREEN_SCALE_FACTORS="S0=1;S1=2")
    game = desktop.spawn([skellow], started, env=env)
    for title, kind, name, back in (("Skellow Options", "options", "options", "options"),
                                    ("Skellow", "active", "table", "active-table")):
        window = window_of(game, title)
        check.shown(f"{name} on S0", back, 1, root, name)
        drag_title(window, SCREEN[0] + 40)
        check.shown(f"{name} dragged onto S1", kind, 2, root, name)
        drag_title(window, 40)
        check.shown(f"{name} dragged back onto S0", back, 1, root, name)
        if title == "Skellow Options":
            # Return presses Play; openbox gave the dialog the keyboard.
            subprocess.run(["xdotool", "key", "Return"], check=True)
    return game


def run(case, skellow, table_shot, find_shot, work):
    check = Check((table_shot, find_shot), work, case)
    runtime = tempfile.mkdtemp(prefix="skellow-screens-")
    started = []
    try:
        os.environ["DISPLAY"] = desktop.start_xvfb(started, time.monotonic() + WAIT, X_SCREEN)
        game = (on_weston if case == "weston" else on_x11)(skellow, check, started, runtime)
        if game.poll() is not None:
            check.errors.append(f"the game ended with {game.returncode}")
    except (RuntimeError, subprocess.CalledProcessError) as error:
        check.errors.append(str(error))
    finally:
        desktop.kill_all(started)
        log = os.path.join(runtime, "weston.log")
        if check.errors and os.path.exists(log):
            print("weston's log, its end:\n" + open(log).read()[-1500:])
        shutil.rmtree(runtime, ignore_errors=True)
        check.close()
    for error in check.errors:
        print("FAIL: " + error)
    return 1 if check.errors else 0


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[1] not in ("weston", "x11"):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(run(sys.argv[1], *map(os.path.abspath, sys.argv[2:]), os.getcwd()))
