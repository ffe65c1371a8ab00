#!/usr/bin/python3
"""Games started one after another on one private desktop (an X screen, a D-Bus session and an
AT-SPI bus of its own, openbox as window manager), each driven by the keyboard as a player
would: once the window manager has given the options dialog the focus, Return (Play); once the
table shows, Return again (Exit). Each Return is checked: the table must show, and the program
must end with 0, within the time given. A Return that was not answered is looked into: where
the focus was, what the program's window and threads were doing, and whether a second Return
is answered.

    many_games.py [--games N] [--wait S] [--orca] [--when WHEN] [--stuck KEY] [--hold S]
                  PATH-TO-SKELLOW

--orca runs the Orca screen reader on the desktop as well. --when says when a window is taken
to be ready for Return: once it has the X keyboard focus (focused, by default), once the window
manager names it the active window (active), or as soon as it shows (mapped). --hold SECONDS
holds each Return down that long, past the keyboard's repeat delay when longer than that
(0.66 s on Xvfb). --stuck KEY (xdotool's names, as often as wanted) holds KEY down before each
game starts, as input that ended before it let go of a key would. Before each game and each
Return the keys and buttons held down are read from the X server; a game that would start
with any held fails.

Prints a line for each game and a summary; exits 0 when every Return was answered.
"""

import argparse
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time

# Nothing is written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout


def visible(env, title):
    ids = xdotool(env, "search", "--onlyvisible", "--name", f"^{title}$").split()
    return ids[0] if ids else None


def wait_for(ready, seconds, step=0.01):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = ready()
        if found:
            return found
        time.sleep(step)
    return None


class Keyboard:
    """The X server's own record of the keys and buttons held down, asked of libX11."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char * 32]
        self.x.XkbKeycodeToKeysym.restype = ctypes.c_ulong
        self.x.XkbKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                              ctypes.c_int]
        self.x.XKeysymToString.restype = ctypes.c_char_p
        self.x.XKeysymToString.argtypes = [ctypes.c_ulong]
        self.x.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [
            ctypes.c_void_p] * 7
        self.display = self.x.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open {display}")

    def held(self):
        """The keys and mouse buttons down, by name."""
        keys = (ctypes.c_char * 32)()
        self.x.XQueryKeymap(self.display, keys)
        names = []
        for code in range(8, 256):
            if keys.raw[code // 8] & (1 << (code % 8)):
                sym = self.x.XkbKeycodeToKeysym(self.display, code, 0, 0)
                name = self.x.XKeysymToString(sym)
                names.append(name.decode() if name else f"keycode {code}")
        window, child = ctypes.c_ulong(), ctypes.c_ulong()
        ints = [ctypes.c_int() for _ in range(4)]
        mask = ctypes.c_uint()
        self.x.XQueryPointer(self.display, self.x.XDefaultRootWindow(self.display),
                             ctypes.byref(window), ctypes.byref(child),
                             *[ctypes.byref(i) for i in ints], ctypes.byref(mask))
        names += [f"button {b}" for b in range(1, 6) if mask.value & (1 << (7 + b))]
        return names


def thread_states(pid):
    """Each thread's name and state, and where the main one waits, from /proc."""
    states = []
    try:
        for tid in sorted(os.listdir(f"/proc/{pid}/task"), key=int):
            with open(f"/proc/{pid}/task/{tid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)
            name = fields[0].split("(", 1)[1]
            states.append(f"{name}:{fields[1].split()[0]}")
        with open(f"/proc/{pid}/wchan") as wchan:
            states.append(f"main waits in {wchan.read() or '-'}")
    except OSError as error:
        states.append(str(error))
    return " ".join(states)


def focus_report(env, options):
    focused = xdotool(env, "getwindowfocus").strip()
    active = xdotool(env, "getactivewindow").strip()
    return (f"X focus {focused} ({xdotool(env, 'getwindowname', focused).strip()!r}), active "
            f"{active}, the dialog {options}")


def ready(env, window, when):
    """Whether the window is ready for the player's key: mapped and shown, named the active
    window by the window manager, or given the X keyboard focus."""
    if when == "mapped":
        return True
    if when == "active":
        return xdotool(env, "getactivewindow").strip() == window
    return xdotool(env, "getwindowfocus").strip() == window


def press_return(env, hold):
    """Return as a player presses it: at once, or held down for `hold` seconds."""
    if not hold:
        xdotool(env, "key", "Return")
        return
    xdotool(env, "keydown", "Return")
    time.sleep(hold)
    xdotool(env, "keyup", "Return")


def play(env, program, wait, when, keyboard, stuck, hold):
    """One game; returns (ok, what happened). `stuck` keys are left held down before it starts,
    as input that ended before its keys came up would leave them."""
    # Nothing may be held as the game starts: a key left down repeats into its windows.
    held = keyboard.held()
    if held:
        return False, f"held down before the game started: {', '.join(held)}"
    for key in stuck:
        xdotool(env, "keydown", key)
    started = time.monotonic()
    process = subprocess.Popen([program], env=env, start_new_session=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        options = wait_for(lambda: visible(env, "Skellow Options"), wait)
        if not options:
            return False, f"no options dialog after {wait} s"
        # The window manager gives it the focus; the player presses Return once it has.
        if not wait_for(lambda: ready(env, options, when), wait):
            return False, f"the dialog not {when} after {wait} s: {focus_report(env, options)}"
        shown = time.monotonic() - started
        held = keyboard.held()
        pressed = time.monotonic()
        press_return(env, hold)
        table = wait_for(lambda: visible(env, "Skellow") or process.poll() is not None, wait)
        if process.poll() is not None:
            return False, (f"ended with {process.returncode} after the first Return, before the "
                           f"table showed, with {', '.join(held) or 'nothing'} held down")
        if not table:
            report = (f"the first Return unanswered after {wait} s, with "
                      f"{', '.join(held) or 'nothing'} held down: {focus_report(env, options)}; "
                      f"threads {thread_states(process.pid)}")
            xdotool(env, "key", "Return")
            again = wait_for(lambda: visible(env, "Skellow") or process.poll() is not None, wait)
            report += "; a second Return " + ("was answered" if again else "was not either")
            return False, report
        answered = time.monotonic() - pressed
        wait_for(lambda: ready(env, table, when), wait)
        press_return(env, hold)
        try:
            status = process.wait(wait)
        except subprocess.TimeoutExpired:
            return False, f"the table's Return unanswered after {wait} s: {focus_report(env, table)}"
        if status != 0:
            said = process.stderr.read().strip().splitlines()
            return False, f"Exit ended it with {status}: {' | '.join(said[-3:])!r}"
        return True, f"dialog focused after {shown:.2f} s, table {answered:.2f} s after Return"
    finally:
        desktop.kill_group(process)
        for key in stuck:
            xdotool(env, "keyup", key)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--games", type=int, default=50)
    parser.add_argument("--wait", type=float, default=20.0)
    parser.add_argument("--orca", action="store_true")
    parser.add_argument("--when", choices=["focused", "active", "mapped"], default="focused")
    parser.add_argument("--stuck", action="append", default=[], metavar="KEY")
    parser.add_argument("--hold", type=float, default=0.0, metavar="SECONDS")
    parser.add_argument("program")
    args = parser.parse_args(argv)
    program = os.path.abspath(args.program)
    status = desktop.run_under_private_bus([os.path.abspath(__file__), *argv],
                                           args.games * 4 * args.wait + 120)
    if status is not None:
        return status
    failures = 0
    started = []
    scratch = tempfile.mkdtemp(prefix="skellow-games-")
    try:
        with desktop.private_desktop() as env:
            if args.orca:
                import screen_reader
                _, env = screen_reader.start(env, scratch, started)
            else:
                desktop.spawn(["openbox", "--sm-disable"], started, env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in subprocess.run(
                    ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                    capture_output=True, text=True).stdout, 20, 0.1)
            keyboard = Keyboard(env["DISPLAY"])
            for number in range(1, args.games + 1):
                ok, what = play(env, program, args.wait, args.when, keyboard, args.stuck,
                                args.hold)
                failures += not ok
                print(f"game {number}: {'ok' if ok else 'FAIL'}: {what}", flush=True)
    finally:
        desktop.kill_all(started)
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"games: {args.games - failures} of {args.games} answered every Return")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
