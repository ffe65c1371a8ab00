#!/usr/bin/python3
"""The real program started where it cannot go on, and with arguments: each start of the table
below must end with its status and say its words on standard error (or print them on standard
output), in one line where it fails, and none may end by a signal or leave a core. The starts
that should go on must open the options dialog, or, offscreen, still run after a while.

    startup.py PATH-TO-SKELLOW VERSION

Prints one line for each start. Exits 0 when every start was as expected.
"""

import os
import resource
import shutil
import signal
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
RUNS = "runs"  # the status of a start that goes on


def free_display():
    """A display number no X server answers on."""
    for number in range(159, 400):
        name = f":{number}"
        if not desktop.x_server_answers(name) and not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return name
    raise RuntimeError("no free display number")


def table(version, x24, x8, nowhere, no_fonts):
    """Each start: what it is, the environment's changes (None removes), the arguments, the
    status, and the words expected on standard error and on standard output."""
    no_display = {"DISPLAY": None, "WAYLAND_DISPLAY": None, "QT_QPA_PLATFORM": None,
                  "XDG_SESSION_TYPE": None}
    on = lambda display: {"DISPLAY": display, "WAYLAND_DISPLAY": None,  # noqa: E731
                          "QT_QPA_PLATFORM": "xcb"}
    return [
        ("no display at all", no_display, [], 1, "skellow: no display to open: DISPLAY is not "
         "set; run it in a desktop session", ""),
        ("a display nobody serves", on(nowhere), [], 1,
         f"skellow: cannot open the display {nowhere};", ""),
        ("-display naming one nobody serves", on(x24), ["-display", nowhere], 1,
         f"skellow: cannot open the display {nowhere};", ""),
        ("a Wayland display nobody serves",
         {"DISPLAY": None, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "skellow-nobody"},
         [], 1, "skellow: cannot open the Wayland display skellow-nobody;", ""),
        ("-platform bogus", on(x24), ["-platform", "bogus"], 1,
         'skellow: Qt has no window system called "bogus": -platform and QT_QPA_PLATFORM take '
         "one of ", ""),
        ("an 8-bit screen", on(x8), [], 1, "skellow: the screen has 8-bit colour, which the game "
         "cannot paint on; it needs 15-bit colour or more", ""),
        ("--help without a display", no_display, ["--help"], 0, "",
         "Usage: skellow [--help | --version]"),
        ("--version without a display", no_display, ["--version"], 0, "", f"skellow {version}\n"),
        ("--help on a display", on(x24), ["--help"], 0, "", "Usage: skellow [--help | --version]"),
        ("--version after Qt's options", on(x24), ["-style", "Fusion", "--version"], 0, "",
         f"skellow {version}\n"),
        ("an unknown argument without a display", no_display, ["--frobnicate"], 2,
         "skellow: unknown argument --frobnicate (skellow --help says what it takes)", ""),
        ("an unknown argument on a display", on(x24), ["extra"], 2,
         "skellow: unknown argument extra", ""),
        ("an unknown option after Qt's options", on(x24), ["-reverse", "-nosuch"], 2,
         "skellow: unknown argument -nosuch", ""),
        ("Qt's own options", on(nowhere), ["-display", x24, "-style=Fusion", "-reverse",
                                           "--qwindowtitle", "Skellow Options"], RUNS, "", ""),
        ("no usable font, offscreen", {"QT_QPA_PLATFORM": "offscreen", "FONTCONFIG_FILE": no_fonts},
         [], RUNS, "skellow: no font can show the windows' text", ""),
    ]


def options_dialog_shown(display):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Skellow Options$"],
                           env=dict(os.environ, DISPLAY=display), capture_output=True, text=True)
    return bool(found.stdout.split())


def start(program, changes, args, cwd, runtime):
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    # A core, should there be one, lands in the scratch folder, where it is looked for.
    def allow_cores():
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    return subprocess.Popen([program, *args], env=env, cwd=cwd, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, start_new_session=True,
                            preexec_fn=allow_cores), env


def run_one(program, case, cwd, runtime):
    """What the start did: its status (RUNS when it went on), its standard error and output."""
    what, changes, args, expected, _, _ = case
    process, env = start(program, changes, args, cwd, runtime)
    if expected != RUNS:
        try:
            out, err = process.communicate(timeout=WAIT)
        except subprocess.TimeoutExpired:
            desktop.kill_group(process)
            out, err = process.communicate()
            return "still running", err, out
        return process.returncode, err, out
    # Going on: on X until the dialog shows, offscreen for a few seconds; then ended.
    deadline = time.monotonic() + (WAIT if env.get("QT_QPA_PLATFORM") == "xcb" else 5.0)
    went_on = False
    while time.monotonic() < deadline and process.poll() is None:
        if "-display" in args and options_dialog_shown(args[args.index("-display") + 1]):
            went_on = True
            break
        time.sleep(0.2)
    if process.poll() is None and env.get("QT_QPA_PLATFORM") != "xcb":
        went_on = True
    status = RUNS if went_on else process.poll()
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
    try:
        out, err = process.communicate(timeout=WAIT)
    except subprocess.TimeoutExpired:
        desktop.kill_group(process)
        out, err = process.communicate()
    return status, err, out


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program, version = os.path.abspath(argv[0]), argv[1]
    errors = []
    started = []
    scratch = tempfile.mkdtemp(prefix="skellow-startup-")
    runtime = os.path.join(scratch, "runtime")
    cwd = os.path.join(scratch, "cwd")
    os.mkdir(runtime, 0o700)
    os.mkdir(cwd)
    no_fonts = os.path.join(scratch, "no-fonts.conf")
    with open(no_fonts, "w") as conf:
        conf.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                   "<fontconfig></fontconfig>\n")
    try:
        deadline = time.monotonic() + WAIT
        x24 = desktop.start_xvfb(started, deadline, "640x480x24")
        x8 = desktop.start_xvfb(started, deadline, "640x480x8")
        for case in table(version, x24, x8, free_display(), no_fonts):
            what, _, args, status, err_words, out_words = case
            got, err, out = run_one(program, case, cwd, runtime)
            lines = err.splitlines()
            print(f"{what}: {' '.join(args) or '(no arguments)'} -> {got}, stderr "
                  f"{lines[-1] if lines else '(nothing)'!r}")
            if got != status:
                errors.append(f"{what}: status {got}, not {status}; stderr {err!r}")
            if err_words and err_words not in err:
                errors.append(f"{what}: stderr {err!r} lacks {err_words!r}")
            if out_words and out_words not in out:
                errors.append(f"{what}: stdout {out!r} lacks {out_words!r}")
            # A start that fails says so in one line; a warning is said once.
            mine = [line for line in lines if line.startswith("skellow:")]
            if err_words and (len(mine) != 1 or (status not in (0, RUNS) and len(lines) != 1)):
                errors.append(f"{what}: not one line of its own on stderr: {err!r}")
            if status in (0, 2) and "Reinstalling" in err:
                errors.append(f"{what}: Qt's own failure on stderr: {err!r}")
            if isinstance(got, int) and got < 0:
                errors.append(f"{what}: ended by signal {-got}")
            cores = [name for name in os.listdir(cwd) if name.startswith("core")]
            if cores:
                errors.append(f"{what}: left a core: {cores}")
                for name in cores:
                    os.remove(os.path.join(cwd, name))
    except RuntimeError as error:
        errors.append(str(error))
    finally:
        desktop.kill_all(started)
        shutil.rmtree(scratch, ignore_errors=True)
    for error in errors:
        print("FAIL: " + error, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
