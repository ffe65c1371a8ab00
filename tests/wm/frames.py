#!/usr/bin/python3
"""The real program under a window manager, as a player meets it: Debian's openbox on an X
screen of its own. Each window's frame, measured from outside the program (xwininfo for the
client area, the frame's extents from _NET_FRAME_EXTENTS), must be centred on the screen. The
options and table windows' frame corner, dragged outwards with the mouse, makes the window
larger, and dragged far inwards stops at the laid-out size; the About box keeps its size. Play,
About, OK and Exit are clicked with the mouse.

    frames.py PATH-TO-SKELLOW

Prints what it measured. Exits 0 when everything was as expected.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# Nothing is written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
import desktop  # noqa: E402

# Generous: under the sanitizers the program starts several times slower.
WAIT = 60.0
# The client areas as laid out, in pixels (twips / 15).
OPTIONS_SIZE = (573, 348)
TABLE_SIZE = (635, 442)
ABOUT_SIZE = (302, 126)
# Button centres in the client area, in pixels.
PLAY = (492, 308)
ABOUT = (500, 428)
OK = (250, 107)
EXIT = (596, 428)


def x(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def wait_for(what, find, seconds=WAIT):
    deadline = time.monotonic() + seconds
    while True:
        found = find()
        if found:
            return found
        if time.monotonic() > deadline:
            raise RuntimeError(f"gave up waiting for {what}")
        time.sleep(0.1)


def start_openbox(started):
    """Openbox on DISPLAY, once it manages: once it has named itself on the root window."""
    wm = desktop.spawn(["openbox", "--sm-disable"], started, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    wait_for("openbox", lambda: wm.poll() is None and "_NET_SUPPORTING_WM_CHECK(WINDOW)"
             in x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"))


def exit_status(program):
    """The program's exit status once it has ended, or None if it is still running after WAIT."""
    try:
        return program.wait(WAIT)
    except subprocess.TimeoutExpired:
        return None


def window_named(title):
    def find():
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                             capture_output=True, text=True).stdout.split()
        return ids[0] if ids else None
    return wait_for(f'the window "{title}"', find)


def screen_size():
    match = re.search(r"dimensions:\s+(\d+)x(\d+) pixels", x("xdpyinfo"))
    return int(match[1]), int(match[2])


def client(window):
    """The client area on the screen: left, top, width, height."""
    info = x("xwininfo", "-id", window)
    field = lambda name: int(re.search(name + r":\s+(-?\d+)", info)[1])  # noqa: E731
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height"))


def frame(window):
    """The frame the window manager put around the window, or None before it has one."""
    extents = x("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    match = re.search(r"= (\d+), (\d+), (\d+), (\d+)", extents)
    if not match:
        return None
    left, right, top, bottom = map(int, match.groups())
    cx, cy, width, height = client(window)
    return cx - left, cy - top, width + left + right, height + top + bottom


def off_centre(window, screen):
    """How far the frame's centre lies from the screen's, in pixels, doubled to stay whole."""
    f = frame(window)
    if f is None:
        return None
    return 2 * f[0] + f[2] - screen[0], 2 * f[1] + f[3] - screen[1]


def drag_corner(window, dx, dy):
    """Drags the frame's bottom-right corner by dx, dy, as a hand would: press, a few steps,
    release."""
    left, top, width, height = frame(window)
    corner = (left + width - 2, top + height - 2)
    subprocess.run(["xdotool", "mousemove", *map(str, corner)], check=True)
    time.sleep(0.2)
    subprocess.run(["xdotool", "mousedown", "1"], check=True)
    for step in range(1, 5):
        time.sleep(0.1)
        subprocess.run(["xdotool", "mousemove", str(corner[0] + dx * step // 4),
                        str(corner[1] + dy * step // 4)], check=True)
    time.sleep(0.1)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)


def click(window, at):
    left, top, _, _ = client(window)
    subprocess.run(["xdotool", "mousemove", str(left + at[0]), str(top + at[1]), "click", "1"],
                   check=True)


def check_centred(errors, title, screen):
    window = window_named(title)
    # The program centres the window again once the window manager has framed it.
    try:
        wait_for(f'"{title}" centred by its frame',
                 lambda: (off_centre(window, screen) or (99, 99)) in
                 [(dx, dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)], 10)
    except RuntimeError:
        pass
    f = frame(window)
    offset = off_centre(window, screen)
    print(f"{title}: frame {f}, client {client(window)}, centre off by "
          f"{offset and (offset[0] / 2, offset[1] / 2)} px on a {screen} screen")
    if offset is None or max(map(abs, offset)) > 1:
        errors.append(f'"{title}": the frame {f} is not centred on the {screen} screen')
    return window


def check_window(errors, title, laid_out, screen):
    window = check_centred(errors, title, screen)
    size = lambda: client(window)[2:]  # noqa: E731
    if size() != laid_out:
        errors.append(f'"{title}": shown at {size()}, not at its laid-out {laid_out}')
    drag_corner(window, 40, 30)
    grown = (laid_out[0] + 40, laid_out[1] + 30)
    try:
        wait_for(f'"{title}" made larger', lambda: size() == grown, 10)
    except RuntimeError:
        errors.append(f'"{title}": dragged 40, 30 larger it is {size()}, not {grown}')
    drag_corner(window, -400, -300)
    try:
        wait_for(f'"{title}" made smaller', lambda: size() != grown, 10)
    except RuntimeError:
        pass
    print(f"{title}: grown to {grown}, then shrunk by 400, 300: {size()}")
    if size() != laid_out:
        errors.append(f'"{title}": shrunk far it is {size()}, not its laid-out {laid_out}')
    return window


def main(argv):
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    errors = []
    started = []
    runtime = tempfile.mkdtemp(prefix="skellow-wm-")
    try:
        deadline = time.monotonic() + WAIT
        os.environ["DISPLAY"] = desktop.start_xvfb(started, deadline)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        start_openbox(started)
        screen = screen_size()
        program = desktop.spawn([argv[0]], started, env=dict(os.environ, QT_QPA_PLATFORM="xcb"))

        options = check_window(errors, "Skellow Options", OPTIONS_SIZE, screen)
        click(options, PLAY)
        table = check_window(errors, "Skellow", TABLE_SIZE, screen)
        click(table, ABOUT)
        # The About box is centred too, and keeps its size.
        about = check_centred(errors, "About Skellow", screen)
        drag_corner(about, -100, -50)
        if client(about)[2:] != ABOUT_SIZE:
            errors.append(f'"About Skellow": dragged smaller it is {client(about)[2:]}, '
                          f"not {ABOUT_SIZE}")
        click(about, OK)
        wait_for("the About box to close",
                 lambda: not subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                             "^About Skellow$"], capture_output=True).stdout)
        click(table, EXIT)
        status = exit_status(program)
        if status != 0:
            errors.append(f"Exit clicked: the program ended with {status}")
    except RuntimeError as error:
        errors.append(str(error))
    finally:
        desktop.kill_all(started)
        shutil.rmtree(runtime, ignore_errors=True)
    for error in errors:
        print("FAIL: " + error, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
