"""The program under test as a keyboard and screen-reader user meets it: keys typed through the
X server, and the control that has the keyboard as the focus events of the accessibility bus
tell it. Only the control an event names is asked about, as a screen reader asks: a walk
through every control would ask Qt 6.4 for children by an index that a view being rebuilt no
longer has, which ends the program."""

import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# How long the program may take to show what a step waits for on a loaded machine.
WAIT_LIMIT = 60


class Failure(Exception):
    """What the program was waited for to show and never showed."""


def wait_for(condition, what, limit=WAIT_LIMIT):
    """The first true answer of `condition`. Meanwhile the listeners hear their events, as a
    screen reader's main loop hands them on."""
    context = GLib.MainContext.default()
    end = time.monotonic() + limit
    while True:
        while context.iteration(False):
            pass
        try:
            answer = condition()
        except GLib.Error:
            answer = None
        if answer:
            return answer
        if time.monotonic() > end:
            raise Failure(f"not seen within {limit} s: {what}")
        time.sleep(0.05)


def keys(*combinations):
    """Key combinations as the keyboard sends them: "space", "Return", "shift+Tab", "ctrl+5"."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *combinations], check=True)


def type_keys(text):
    """Types `text` a key at a time, as a person types it."""
    subprocess.run(["xdotool", "type", "--delay", "40", "--", text], check=True)


def _x_answer(command):
    """What an X tool answers, without its trailing newline."""
    return subprocess.run(command, capture_output=True, text=True).stdout.strip()


def transient_for(window):
    """The X window that `window` shows over, as its WM_TRANSIENT_FOR tells, else None."""
    # "WM_TRANSIENT_FOR(WINDOW): window id # 0x2a00007"
    over = _x_answer(["xprop", "-id", window, "WM_TRANSIENT_FOR"]).partition("#")[2].strip()
    return str(int(over, 16)) if over else None


def active_window():
    """The X window that has the keyboard, else None."""
    return _x_answer(["xdotool", "getactivewindow"]) or None


class Control:
    """A control a focus event named, as a screen reader says it."""

    def __init__(self, element):
        self.element = element
        self.name = element.get_name() or ""
        # A control gone meanwhile has no parent left: its window is unknown.
        window, parent = element, element.get_parent()
        while parent is not None and parent.get_role() != Atspi.Role.APPLICATION:
            window, parent = parent, parent.get_parent()
        self.window = window.get_name() or ""
        self.window_role = window.get_role_name()

    def has_keyboard(self):
        states = {state.value_nick for state in self.element.get_state_set().get_states()}
        return {"focused", "showing"} <= states

    def __repr__(self):
        return f"{self.name!r} in {self.window!r}"


class ScreenReaderListener:
    """Registered for the focus and showing events of every program, as every screen reader
    is. Make it once this process's environment names the desktop."""

    def __init__(self):
        Atspi.init()
        # The controls that had the keyboard, in turn, and the names of those that showed.
        self.heard = []
        self.shown = set()
        self._focus = Atspi.EventListener.new(self._hear_focus)
        self._focus.register("object:state-changed:focused")
        self._showing = Atspi.EventListener.new(self._hear_showing)
        self._showing.register("object:state-changed:showing")

    def _hear_focus(self, event):
        if event.detail1:
            try:
                self.heard.append(Control(event.source))
            except GLib.Error:
                pass  # Gone before it could be asked about: it has no keyboard to tell of.

    def _hear_showing(self, event):
        if event.detail1:
            try:
                self.shown.add(event.source.get_name())
            except GLib.Error:
                pass  # Gone again before it could be asked its name.

    def keyboard(self):
        """The control the last focus event named, while it still has the keyboard."""
        last = self.heard[-1] if self.heard else None
        return last if last and last.has_keyboard() else None

    def keyboard_on(self, name, window):
        control = self.keyboard()
        return control is not None and control.name == name and control.window == window

    def move_to(self, name, window, key, limit=40):
        """Once the control `name` has shown, presses `key` until the keyboard is on it."""
        wait_for(lambda: name in self.shown, f"{name} shown")
        self.press_until(name, window, key, limit)

    def press_until(self, name, window, key, limit):
        """Presses `key` until the keyboard is on `name`: for controls that tell no showing,
        as the tabs of a tab row."""
        for _ in range(limit):
            if self.keyboard_on(name, window):
                return
            before = len(self.heard)
            keys(key)
            wait_for(lambda: len(self.heard) > before, f"{key} moving the keyboard")
        raise Failure(f"{key} never reaching {name}; the keyboard on {self.keyboard()}")


class Program:
    """A program started on the desktop whose environment is `env`."""

    def __init__(self, argv, env):
        self._process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL)

    def running(self):
        return self._process.poll() is None

    def pid(self):
        """The program's process id."""
        return self._process.pid

    def windows(self):
        """The X windows of the program on the screen."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self._process.pid)], capture_output=True, text=True)
        return found.stdout.split()

    def window_named(self, name):
        """The X window of the program's whose title is `name`, while it shows; else None."""
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                str(self._process.pid), "--name", f"^{name}$"],
                               capture_output=True, text=True)
        return next(iter(found.stdout.split()), None)

    def front_window(self):
        """The active X window when it is also the topmost of the program's, else None."""
        active = _x_answer(["xdotool", "getactivewindow"])
        # "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x..., 0x...", bottom to top.
        stacking = _x_answer(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"])
        ours = {int(window) for window in self.windows()}
        stacked = [int(window, 16) for window in stacking.partition("#")[2].split(",")
                   if window.strip()]
        topmost = [window for window in stacked if window in ours][-1:]
        return active if active and topmost == [int(active)] else None

    def front_window_name(self):
        """The title of the program's front window (front_window), else None."""
        front = self.front_window()
        return front and _x_answer(["xdotool", "getwindowname", front])

    def shows_popup(self):
        """Whether a popup of the program, as a list of completions, is on the screen: a
        window the window manager doesn't manage."""
        return any("Override Redirect State: yes" in subprocess.run(
            ["xwininfo", "-id", window], capture_output=True, text=True).stdout
                   for window in self.windows())

    def stop(self):
        """Ends the program. Answers how it had ended by itself, if it had."""
        ended = self._process.poll()
        self._process.terminate()
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        return ended


def table_with_keyboard(listener):
    """The list or table that has the keyboard, or the one whose row has it."""
    control = listener.keyboard()
    for element in (control and control.element, control and control.element.get_parent()):
        if element is not None and element.get_role() in (
                Atspi.Role.LIST, Atspi.Role.TABLE, Atspi.Role.TREE, Atspi.Role.TREE_TABLE):
            return element
    return None


def table_by_shift_tab(listener, what):
    """The list or table reached by Shift+Tab from where the keyboard is, a step at a time."""
    for _ in range(12):
        if table_with_keyboard(listener):
            break
        before = len(listener.heard)
        keys("shift+Tab")
        wait_for(lambda: len(listener.heard) > before, "shift+Tab moving the keyboard")
    return wait_for(lambda: table_with_keyboard(listener), what)
