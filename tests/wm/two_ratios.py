#!/usr/bin/python3
"""The real program on a real compositor with two outputs of different scales: Debian's weston,
nested in an X screen of its own (Xvfb), output 0 at scale 1 and output 1 at scale 2 beside it,
the game one of its Wayland clients. Weston opens a new window on the output the pointer is on:
the game is started with the pointer on output 1, so its windows open at ratio 2. Read off that
output's X window (find-shot), the options dialog's previews, then, after Return for Play, the
whole table window must be there pixel for pixel as the game draws them at ratio 2 (table-shot):
the cards sharp, and nothing missing or black around them.

    two_outputs.py SKELLOW TABLE-SHOT FIND-SHOT

Prints what it found. Exits 0 when both were there. What the output showed is kept beside the
test as two-outputs-options.png and two-outputs-table.png.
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

# Generous: under the sanitizers the program starts several times slower.
WAIT = 60.0
# Each output 1024 x 768 logical pixels; output 1 lies right of output 0 and is twice as many
# device pixels each way.
OUTPUT = (1024, 768)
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


def wait_for(what, find, seconds=WAIT):
    deadline = time.monotonic() + seconds
    while True:
        found = find()
        if found:
            return found
        if time.monotonic() > deadline:
            raise RuntimeError(f"gave up waiting for {what}")
        time.sleep(0.1)


def output_window(name):
    """The X window weston's x11 backend draws the output in."""
    title = f'"Weston Compositor - {name}"'
    def find():
        children = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True,
                                  text=True).stdout
        return next((line.split()[0] for line in children.splitlines() if title in line), None)
    return wait_for(f"weston's output {name}", find)


def start_weston(started, runtime):
    """Weston on the X screen in DISPLAY, with its two outputs; returns its socket's name."""
    config = os.path.join(runtime, "weston.ini")
    with open(config, "w") as ini:
        ini.write(WESTON_INI)
    socket = "wayland-skellow"
    desktop.spawn(["weston", "--backend=x11-backend.so", "--use-pixman", "--output-count=2",
                   f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}", f"--config={config}",
                   f"--socket={socket}", f"--log={os.path.join(runtime, 'weston.log')}"],
                  started, env=dict(os.environ, XDG_RUNTIME_DIR=runtime),
                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("weston's socket", lambda: os.path.exists(os.path.join(runtime, socket)))
    return socket


def point_at(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    time.sleep(0.2)


def found(find_shot, expected, window, seen):
    """Whether the picture is on the X window; prints what find-shot says."""
    result = subprocess.run([find_shot, expected, window, str(WAIT), seen],
                            capture_output=True, text=True)
    print(result.stdout.strip() or result.stderr.strip())
    return result.returncode == 0


def run(skellow, table_shot, find_shot, work):
    errors = []
    runtime = tempfile.mkdtemp(prefix="skellow-outputs-")
    started = []
    game = None
    try:
        # The pictures the output must show, drawn by the game at ratio 2.
        expected = {name: os.path.join(runtime, f"{name}.png") for name in ("options", "table")}
        subprocess.run([table_shot, "--options", expected["options"], "2"], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), capture_output=True)
        subprocess.run([table_shot, "--active", expected["table"], "2"], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), capture_output=True)

        size = f"{OUTPUT[0] * 3}x{OUTPUT[1] * 2}"
        os.environ["DISPLAY"] = desktop.start_xvfb(started, time.monotonic() + WAIT, size)
        socket = start_weston(started, runtime)
        # Both output windows open at the X screen's corner: output 1 goes beside output 0.
        output_window("screen0")
        screen1 = output_window("screen1")
        subprocess.run(["xdotool", "windowmove", screen1, str(OUTPUT[0]), "0"], check=True)
        # Into output 0's window and then output 1's, so that weston's pointer enters output 1;
        # its last pixel, where the pointer hides no window's pixel.
        point_at(OUTPUT[0] // 2, OUTPUT[1] // 2)
        point_at(OUTPUT[0] * 3 - 1, OUTPUT[1] * 2 - 1)

        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
        game = desktop.spawn([skellow], started, env=env)
        print("options dialog, opened on output 1:")
        if not found(find_shot, expected["options"], screen1,
                     os.path.join(work, "two-outputs-options.png")):
            errors.append("the options dialog's previews are not on output 1 at ratio 2")
        # Return presses Play; the X screen gives keys to the window under the pointer.
        subprocess.run(["xdotool", "key", "Return"], check=True)
        print("table window, opened on output 1 by Play:")
        if not found(find_shot, expected["table"], screen1,
                     os.path.join(work, "two-outputs-table.png")):
            errors.append("the table window is not on output 1 as the game draws it at ratio 2")
        if game.poll() is not None:
            errors.append(f"the game ended with {game.returncode}")
    except (RuntimeError, subprocess.CalledProcessError) as error:
        errors.append(str(error))
    finally:
        for process in reversed(started):
            desktop.kill_group(process)
        if errors:
            log = os.path.join(runtime, "weston.log")
            if os.path.exists(log):
                print("weston's log:\n" + open(log).read()[-3000:])
        shutil.rmtree(runtime, ignore_errors=True)
    for error in errors:
        print("FAILED:", error)
    return 1 if errors else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(run(*map(os.path.abspath, sys.argv[1:]), os.getcwd()))
