#!/usr/bin/python3
"""A private desktop for the accessibility tests: a D-Bus session, an X screen and an AT-SPI
bus of their own, so that nothing of the machine's own session is seen or disturbed.

Run as a program, it runs one command on such a desktop and exits with its status:

    desktop.py [--timeout SECONDS] -- COMMAND [ARG...]

Everything started here runs in a process group of its own and is killed on the way out,
whatever the way out is.
"""

import contextlib
import os
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

# Set once this script runs inside the D-Bus session it made for itself.
PRIVATE_BUS = "SKELLOW_PRIVATE_BUS"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def kill_group(process, grace=2.0):
    """Ends the process and everything it started in its group: politely, then by force."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            continue
        # The leader is gone; whatever else it started in its group goes with it.
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        return


def kill_all(started):
    """Ends every process in STARTED, as spawn() lists them, the last started first: a later
    one may be a client of an earlier one, a program of its X server say."""
    for process in reversed(started):
        kill_group(process)


def run_under_private_bus(argv, timeout):
    """Runs this script again inside a D-Bus session of its own; returns its exit status, or
    None when already inside one."""
    if os.environ.get(PRIVATE_BUS):
        return None
    env = dict(os.environ, **{PRIVATE_BUS: "1"})
    # A bus named outright would be used instead of the private one.
    env.pop("AT_SPI_BUS_ADDRESS", None)
    process = subprocess.Popen(["dbus-run-session", "--", sys.executable, *argv], env=env,
                               start_new_session=True)
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        print(f"desktop: gave up after {timeout} s", file=sys.stderr)
        return 124
    finally:
        kill_group(process)


def spawn(command, started, **options):
    """Starts the command in a process group of its own and remembers it for killing."""
    process = subprocess.Popen(command, start_new_session=True, **options)
    started.append(process)
    return process


def start_xvfb(started, deadline, screen="1024x768x24"):
    """Starts an X server on a display nobody uses and returns that display's name. It listens
    only on Linux's abstract socket: others on the machine clean up /tmp/.X11-unix, and a
    socket file there could be removed under the tests. It never resets: by default an X
    server resets when its last client leaves, and refuses the next one meanwhile. Its one
    screen is WIDTHxHEIGHTxDEPTH."""
    read_end, write_end = os.pipe()
    try:
        spawn(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-nolisten", "unix",
               "-noreset", "-screen", "0", screen], started, pass_fds=(write_end,),
              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        write_end = None
        number = b""
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                raise RuntimeError("Xvfb did not say which display it took")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb ended before it took a display")
            number += chunk
        return ":" + number.decode().strip()
    finally:
        os.close(read_end)
        if write_end is not None:
            os.close(write_end)


def x_server_answers(display):
    """Whether the display's abstract socket takes a connection, for diagnosing a failure."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        probe.settimeout(2.0)
        try:
            probe.connect("\0/tmp/.X11-unix/X" + display.lstrip(":"))
            return True
        except OSError:
            return False


def wait_for_accessibility_bus(deadline):
    """Waits until the AT-SPI bus answers on the session bus."""
    from gi.repository import Gio, GLib

    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    while True:
        try:
            # Not started on demand: the launcher started here is the one to wait for.
            session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                              None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START,
                              1000, None)
            return
        except GLib.Error:
            if time.monotonic() > deadline:
                raise RuntimeError("the AT-SPI bus did not come up")
            time.sleep(0.1)


@contextlib.contextmanager
def private_desktop(startup=20.0):
    """Inside a private D-Bus session: an X screen and the AT-SPI bus. Sets DISPLAY and
    XDG_RUNTIME_DIR for this process (the AT-SPI client here needs them) and yields the
    environment for programs to run on the desktop."""
    if not os.environ.get(PRIVATE_BUS):
        raise RuntimeError("private_desktop() runs only under run_under_private_bus()")
    deadline = time.monotonic() + startup
    runtime = tempfile.mkdtemp(prefix="skellow-a11y-")
    started = []
    try:
        os.environ["XDG_RUNTIME_DIR"] = runtime
        os.environ["DISPLAY"] = start_xvfb(started, deadline)
        spawn([BUS_LAUNCHER, "--launch-immediately", "--a11y=1"], started)
        wait_for_accessibility_bus(deadline)
        env = dict(os.environ)
        # Qt's bridge registers with the bus even though no screen reader runs.
        env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        yield env
    finally:
        kill_all(started)
        shutil.rmtree(runtime, ignore_errors=True)


def main(argv):
    timeout = 120.0
    if argv[:1] == ["--timeout"]:
        timeout = float(argv[1])
        argv = argv[2:]
    if argv[:1] != ["--"] or len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    status = run_under_private_bus([os.path.abspath(__file__), "--timeout", str(timeout),
                                    *argv], timeout + 10)
    if status is not None:
        return status
    with private_desktop() as env:
        command = spawn(argv[1:], [], env=env)
        try:
            return command.wait(timeout)
        except subprocess.TimeoutExpired:
            print(f"desktop: {argv[1]} still running after {timeout} s", file=sys.stderr)
            return 124
        finally:
            kill_group(command)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
