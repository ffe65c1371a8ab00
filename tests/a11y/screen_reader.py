"""The Orca screen reader on the private desktop of desktop.py, heard through a file.

speech-dispatcher runs with one voice, a generic module that appends each utterance to a file
and plays nothing (ALSA's "null" device), and Orca is started from its own Python module: the
`orca` command would first look for other Orca processes of this user and stop them, and the
machine may run other sessions. Nothing here touches anything outside its own directory.
"""

import os
import subprocess
import sys
import time

import desktop

SPEECH_DISPATCHER = "speech-dispatcher"

# speech-dispatcher's configuration: one module, the file, no sound.
SPEECHD_CONF = """\
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "en" "file"
AudioOutputMethod "alsa"
AudioALSADevice "null"
"""

# sd_generic runs the command for each message; $DATA is its text, between single quotes as in
# the module configurations Debian ships.
MODULE_CONF = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {spoken}"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
GenericMaxChunkLength 1000
"""

# Orca as its command would start it, less the look for other Orcas; no braille display.
LAUNCHER = """\
import sys
sys.argv[0] = "orca"
from orca import debug
if {log!r}:
    debug.debugLevel = debug.LEVEL_ALL
    debug.debugFile = open({log!r}, "w")
from orca import orca
manager = orca.getSettingsManager()
manager.activate(None, {{"enableBraille": False}})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""


class Failure(Exception):
    pass


class ScreenReader:
    """Orca and its speech on a desktop: what it said, and waiting for it to say something."""

    def __init__(self, directory, spoken):
        self.directory = directory
        self.spoken = spoken

    def said(self):
        """Every utterance so far, one a line, in order."""
        with open(self.spoken, errors="replace") as speech:
            return [line.rstrip("\n") for line in speech]

    def wait_for(self, text, since, seconds, alive=lambda: True):
        """Waits until an utterance after the first `since` contains the text; returns the index
        of the first utterance after it."""
        deadline = time.monotonic() + seconds
        while True:
            said = self.said()
            for index in range(since, len(said)):
                if text in said[index]:
                    return index + 1
            if time.monotonic() > deadline:
                raise Failure(f"not heard within {seconds} s: {text!r}")
            if not alive():
                raise Failure(f"the program ended before saying {text!r}")
            time.sleep(0.05)

    def wait_for_quiet(self, quiet=0.2, seconds=5.0):
        """Waits until nothing more has been said for a while, so that the next key does not
        cut short what Orca is still saying."""
        deadline = time.monotonic() + seconds
        size, since = -1, time.monotonic()
        while time.monotonic() < deadline:
            now = os.path.getsize(self.spoken)
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
            time.sleep(0.05)


def _wait_until(what, ready, seconds, started):
    deadline = time.monotonic() + seconds
    while not ready():
        for process in started:
            if process.poll() is not None:
                raise Failure(f"{what}: {process.args[0]} ended with status {process.returncode}")
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not ready after {seconds} s")
        time.sleep(0.05)


def start(env, directory, started, seconds=60.0, orca_log=None):
    """Starts speech-dispatcher, a window manager and Orca on the desktop whose environment is
    `env`, and waits until Orca has said it is on. Returns the ScreenReader and the environment
    for programs it is to read."""
    home = os.path.join(directory, "home")
    run = os.path.join(directory, "speech")
    modules = os.path.join(directory, "speechd", "modules")
    for folder in (home, run, modules):
        os.makedirs(folder, exist_ok=True)
    spoken = os.path.join(directory, "spoken.txt")
    open(spoken, "w").close()
    with open(os.path.join(directory, "speechd", "speechd.conf"), "w") as conf:
        conf.write(SPEECHD_CONF)
    with open(os.path.join(modules, "file.conf"), "w") as conf:
        conf.write(MODULE_CONF.format(spoken=spoken))
    launcher = os.path.join(directory, "orca-launcher.py")
    with open(launcher, "w") as source:
        source.write(LAUNCHER.format(log=orca_log or ""))

    socket = os.path.join(run, "speechd.sock")
    env = dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               SPEECHD_ADDRESS="unix_socket:" + socket)
    quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    log = open(os.path.join(directory, "speech-dispatcher.out"), "w")
    desktop.spawn([SPEECH_DISPATCHER, "--run-single", "--timeout", "0", "--config-dir",
                   os.path.join(directory, "speechd"), "--log-dir", directory,
                   "--communication-method", "unix_socket", "--socket-path", socket], started,
                  env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    _wait_until("speech-dispatcher", lambda: os.path.exists(socket), seconds, started)
    # A window manager gives the windows the keyboard focus as they open, as a desktop does.
    desktop.spawn(["openbox"], started, env=env, **quiet)
    orca_out = open(os.path.join(directory, "orca.out"), "w")
    desktop.spawn([sys.executable, launcher], started, env=env, stdin=subprocess.DEVNULL,
                  stdout=orca_out, stderr=subprocess.STDOUT)
    reader = ScreenReader(directory, spoken)
    _wait_until("Orca", lambda: any(reader.said()), seconds, started)
    return reader, env
