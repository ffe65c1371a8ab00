#!/usr/bin/python3
"""The real program on a screen smaller than its windows, under openbox on a 320 x 240 X screen
of its own: each window's frame, measured from outside the program, must keep its top-left
corner, and so its title bar, on the screen, where the player can grasp it. The keys go on to
the table (Return presses Play) and end the program (Return presses Exit).

    small_screen.py PATH-TO-SKELLOW

Prints what it measured. Exits 0 when both windows could be reached.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

# Nothing is written into the source tree.
sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "a11y"))
sys.path.insert(0, here)
import desktop  # noqa: E402
import frames  # noqa: E402

SCREEN = "320x240x24"


def check_reachable(errors, title, screen):
    window = frames.window_named(title)
    # Framed, and placed again by its frame once framed.
    frames.wait_for(f'"{title}" framed', lambda: frames.frame(window))
    time.sleep(1.0)
    left, top, width, height = frames.frame(window)
    print(f"{title}: frame at ({left}, {top}), {width} x {height}, on a {screen} screen")
    if not (0 <= left < screen[0] and 0 <= top < screen[1]):
        errors.append(f'"{title}": the frame\'s top-left corner ({left}, {top}) is off the '
                      f"{screen} screen: its title bar cannot be grasped")
    return window


def press_return(window):
    """Return as the keyboard gives it, to the window the window manager gave the focus."""
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True,
                   capture_output=True)
    subprocess.run(["xdotool", "key", "Return"], check=True)


def main(argv):
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    errors = []
    started = []
    runtime = tempfile.mkdtemp(prefix="skellow-small-")
    try:
        deadline = time.monotonic() + frames.WAIT
        os.environ["DISPLAY"] = desktop.start_xvfb(started, deadline, SCREEN)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        frames.start_openbox(started)
        screen = frames.screen_size()
        program = desktop.spawn([argv[0]], started, env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        options = check_reachable(errors, "Skellow Options", screen)
        press_return(options)
        table = check_reachable(errors, "Skellow", screen)
        press_return(table)
        status = frames.exit_status(program)
        if status != 0:
            errors.append(f"Return on the table: the program ended with {status}")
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
