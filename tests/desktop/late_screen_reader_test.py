#!/usr/bin/python3
"""A screen reader started after the program, under a window manager: the program starts on a
desktop that says no assistive technology runs, then the desktop says one does, as Orca says
when it starts. The program is then on the accessibility desktop, answers on its root object,
turns away a request without its arguments (its guard is in front of Qt's answers), and the
reader hears the keyboard move by Ctrl+2 and Ctrl+F and hears what is typed.

    tests/desktop/late_screen_reader_test.py PROGRAM

Prints each step and exits 0 when all passed, 77 (skipped) when the desktop can't start here.
"""

import os
import sys

sys.dont_write_bytecode = True

MAIN_WINDOW = "Tallyro"
SEARCH_FIELD = "Search files or folders"
TYPED = "music"
# Times Ctrl+2 and Ctrl+F are pressed before the reader is heard, while the program learns that
# a reader runs.
TRIES = 10

import atspi_or_skip  # noqa: F401  (first: the test is skipped without the library)
from gi.repository import Atspi, Gio, GLib
from accessible_program import Failure, keys, type_keys, wait_for
from desktop_session import accessibility_bus, announce_assistive_technology
from keyboard_test import run_test


class TypingListener:
    """Hears the text inserted in the field `name`, as a screen reader echoes typing."""

    def __init__(self, name):
        self.inserted = ""
        self._name = name
        self._listener = Atspi.EventListener.new(self._hear)
        self._listener.register("object:text-changed:insert")

    def _hear(self, event):
        try:
            if event.source.get_name() == self._name:
                self.inserted += event.any_data or ""
        except GLib.Error:
            pass  # Gone before it could be asked its name: nothing typed there any more.


def program_on_desktop(program):
    """The program's root object on the accessibility desktop, once it is there."""
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        child = desktop.get_child_at_index(index)
        if child is not None and child.get_process_id() == program.pid():
            return child
    return None


def answers_on_root(root):
    return (root.get_role() == Atspi.Role.APPLICATION and root.get_name() == MAIN_WINDOW
            and root.get_child_count() > 0)


def refuses_request_without_arguments(root):
    """Whether a property request without the property's name gets an error answer: Qt's own
    answer reads the missing name, the guard's refuses it."""
    bus = accessibility_bus(os.environ["DBUS_SESSION_BUS_ADDRESS"])
    try:
        bus.call_sync(root.app.bus_name, "/org/a11y/atspi/accessible/root",
                      "org.freedesktop.DBus.Properties", "Get",
                      GLib.Variant("(s)", ("org.a11y.atspi.Accessible",)), None,
                      Gio.DBusCallFlags.NONE, 5000, None)
    except GLib.Error as error:
        return "InvalidArgs" in error.message
    return False


def hears_keys(listener):
    """Presses Ctrl+2 and Ctrl+F until the reader hears the keyboard reach the search field:
    the program turns its bridge on a moment after the desktop says a reader runs. From the
    Overview each time, so that the keyboard moves again."""
    for _ in range(TRIES):
        keys("ctrl+1", "ctrl+2", "ctrl+f")
        try:
            return wait_for(lambda: listener.keyboard_on(SEARCH_FIELD, MAIN_WINDOW)
                            and listener.keyboard().element, "the keyboard in the search field",
                            limit=3)
        except Failure:
            continue
    raise Failure(f"Ctrl+2, Ctrl+F never heard; the keyboard on {listener.keyboard()}")


def run(program, listener, home):
    typing = TypingListener(SEARCH_FIELD)
    wait_for(program.windows, "the program's window")
    announce_assistive_technology(os.environ["DBUS_SESSION_BUS_ADDRESS"], True)
    try:
        root = wait_for(lambda: program_on_desktop(program), "the program on the desktop")
        print("PASS the program is on the accessibility desktop")
        wait_for(lambda: answers_on_root(root), "the program's root object answering")
        print("PASS its root object answers")
        hears_keys(listener)
        print("PASS Ctrl+2, Ctrl+F heard reaching the search field")
        type_keys(TYPED)
        wait_for(lambda: typing.inserted == TYPED, f"{TYPED!r} heard typed")
        print("PASS typing heard")
        if not refuses_request_without_arguments(root):
            raise Failure("a request without its arguments was not refused")
        print("PASS a request without its arguments refused")
    except (Failure, GLib.Error) as failure:
        print(f"FAIL {failure}\n  the keyboard on: {listener.keyboard()}")
        return False
    return True


if __name__ == "__main__":
    run_test(run, arguments=("-TallyroExample", "YES"), reader_at_start=False)
