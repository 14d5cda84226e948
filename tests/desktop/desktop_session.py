"""A desktop of a test's own, as a screen reader's user has one: an X server, a session bus, the
accessibility bus with its registry, and a window manager. Everything started here is stopped
again, each part by its own process."""

import os
import select
import shutil
import subprocess
import tempfile
import time

from gi.repository import Gio, GLib

# How long one part may take to start on a loaded machine.
START_LIMIT = 60
# Where Debian keeps the accessibility bus's programs.
HELPER_FOLDERS = ("/usr/libexec", "/usr/lib/at-spi2-core")
# The X screen's width, height and depth where a test names none.
SCREEN = "1280x1024x24"


class Unavailable(Exception):
    """The desktop can't start here: the test is skipped for this reason."""


def _program(name, folders=()):
    found = shutil.which(name) or next(
        (os.path.join(folder, name) for folder in folders
         if os.access(os.path.join(folder, name), os.X_OK)), None)
    if not found:
        raise Unavailable(f"{name} is not installed (scripts/setup.sh installs it)")
    return found


def _wait(condition, what):
    end = time.monotonic() + START_LIMIT
    while time.monotonic() < end:
        answer = condition()
        if answer:
            return answer
        time.sleep(0.1)
    raise Unavailable(f"{what} did not start within {START_LIMIT} s")


class DesktopSession:
    """Started on entering, stopped on leaving. `env` holds what a program needs to be shown on
    this desktop and reached on its accessibility bus."""

    def __init__(self, screen=SCREEN, assistive_technology_announced=True):
        self._screen = screen
        # Whether the desktop tells toolkits that assistive technology runs from the start, as
        # one with a screen reader does; without, until a reader starts and says so.
        self._announced = assistive_technology_announced
        self._folder = tempfile.mkdtemp(prefix="tallyro-desktop.")
        self._processes = []
        # The runtime folder of the desktop's user, private as a login makes it.
        runtime = os.path.join(self._folder, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {"XDG_RUNTIME_DIR": runtime}

    def __enter__(self):
        try:
            self._start_display()
            self._start_session_bus()
            self._start_accessibility()
            self._start_window_manager()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *_):
        self.stop()

    def stop(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._processes.clear()
        shutil.rmtree(self._folder, ignore_errors=True)

    def environment(self):
        """The process environment of a program on this desktop."""
        env = {name: value for name, value in os.environ.items()
               if name not in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
        env.update(self.env)
        return env

    def _start(self, argv, name, extra_env=None, **options):
        with open(os.path.join(self._folder, name + ".log"), "wb") as log:
            options.setdefault("stdout", log)
            process = subprocess.Popen(argv, env=self.environment() | (extra_env or {}),
                                       stderr=log, **options)
        self._processes.append(process)
        return process

    def _log(self, name):
        with open(os.path.join(self._folder, name + ".log"), errors="replace") as log:
            return log.read().strip()[-2000:]

    def _first_line(self, process, stream, name):
        """The first line `process` writes to `stream`, or Unavailable once it ended."""
        line = b""
        end = time.monotonic() + START_LIMIT
        while not line.endswith(b"\n") and time.monotonic() < end:
            if process.poll() is not None:
                raise Unavailable(f"{name} ended at its start: {self._log(name)}")
            if select.select([stream], [], [], 0.1)[0]:
                line += os.read(stream, 4096)
        if not line.endswith(b"\n"):
            raise Unavailable(f"{name} did not start within {START_LIMIT} s")
        return line.decode().strip()

    def _start_display(self):
        readable, writable = os.pipe()
        xvfb = self._start([_program("Xvfb"), "-displayfd", str(writable), "-screen", "0",
                            self._screen, "-nolisten", "tcp", "-noreset"], "xvfb",
                           pass_fds=(writable,))
        os.close(writable)
        try:
            self.env["DISPLAY"] = ":" + self._first_line(xvfb, readable, "xvfb")
        finally:
            os.close(readable)

    def _start_session_bus(self):
        bus = self._start([_program("dbus-daemon"), "--session", "--nofork",
                           "--print-address=1"], "session-bus", stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._first_line(
            bus, bus.stdout.fileno(), "session-bus")

    def _start_accessibility(self):
        # The flags are kept in the launcher's own memory, not in the user's settings, which
        # other desktops read.
        self._start([_program("at-spi-bus-launcher", HELPER_FOLDERS), "--launch-immediately",
                     "--a11y=1"], "accessibility-bus", {"GSETTINGS_BACKEND": "memory"})
        session = _connect(self.env["DBUS_SESSION_BUS_ADDRESS"])
        address = _wait(lambda: _call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                      "GetAddress", None), "the accessibility bus")[0]
        announce_assistive_technology(session, self._announced)
        self._start([_program("at-spi2-registryd", HELPER_FOLDERS)], "registry")
        accessibility = _connect(address)
        _wait(lambda: (_call(accessibility, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "NameHasOwner",
                             GLib.Variant("(s)", ("org.a11y.atspi.Registry",))) or [False])[0],
              "the accessibility registry")

    def _start_window_manager(self):
        # With a configuration folder of its own, empty: openbox's defaults.
        config = os.path.join(self._folder, "config")
        os.mkdir(config)
        self._start([_program("openbox"), "--sm-disable"], "window-manager",
                    {"XDG_CONFIG_HOME": config})
        xprop = _program("xprop")
        _wait(lambda: "window id" in subprocess.run(
            [xprop, "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.environment(),
            capture_output=True, text=True).stdout, "the window manager")


def announce_assistive_technology(session, runs):
    """Tells every toolkit on the desktop whose session bus is `session` (a connection, or its
    address) whether assistive technology runs, as a screen reader does when it starts."""
    if isinstance(session, str):
        session = _connect(session)
    for flag in ("IsEnabled", "ScreenReaderEnabled"):
        if _call(session, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                 "Set", GLib.Variant("(ssv)", ("org.a11y.Status", flag,
                                               GLib.Variant("b", runs)))) is None:
            raise Unavailable(f"the accessibility bus did not take {flag}")


def accessibility_bus(session_address):
    """A connection to the accessibility bus of the desktop whose session bus is at
    `session_address`, as a screen reader has one."""
    address = _call(_connect(session_address), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                    "GetAddress", None)
    if address is None:
        raise Unavailable("the accessibility bus did not tell its address")
    return _connect(address[0])


def _connect(address):
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
             | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return _wait(lambda: _attempt(
        lambda: Gio.DBusConnection.new_for_address_sync(address, flags, None, None)),
        f"the bus at {address}")


def _call(connection, service, path, interface, method, arguments):
    """The call's answer as a tuple, or None while the service doesn't answer."""
    return _attempt(lambda: connection.call_sync(
        service, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE, 2000,
        None).unpack())


def _attempt(action):
    try:
        return action()
    except GLib.Error:
        return None
