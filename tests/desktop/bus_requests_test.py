#!/usr/bin/python3
"""Requests any local client of the accessibility bus may send the running program's objects,
whatever each object has, under a window manager: properties read as methods, a table's
requests of a row, text edits without their text, a value set as declared, the application's
id set without one. Each is answered or refused, as the table below says, and the program
still runs and answers after each. Every object lists the properties of each interface it has,
and introspects whole; a field's text is one attribute run; the extents of a field's longest
text come at once.

    tests/desktop/bus_requests_test.py PROGRAM

Prints each step and exits 0 when all passed, 77 (skipped) when the desktop can't start here.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True

MAIN_WINDOW = "Tallyro"
SEARCH_FIELD = "Search files or folders"
# The longest text a line edit takes.
LONGEST_TEXT = 32767
# How long an answer may take: a window held longer fails the step.
ANSWER_LIMIT_MS = 2000
# How long the extents of the longest text may take: a window held half a second is felt.
EXTENTS_LIMIT_MS = 500

import atspi_or_skip  # noqa: F401  (first: the test is skipped without the library)
from gi.repository import Atspi, Gio, GLib
from accessible_program import (Failure, keys, table_by_shift_tab, table_with_keyboard,
                                type_keys, wait_for)
from keyboard_test import run_test, steps_pass

ATSPI = "org.a11y.atspi."
PROPERTIES = "org.freedesktop.DBus.Properties"
ANSWERED, REFUSED = "answered", "refused"

# By the object asked: the interface, the method, its arguments (signature, values) and what
# becomes of the request.
REQUESTS = {
    "search field": (
        (PROPERTIES, "Get", "ss", (ATSPI + "Text", "BoundedRanges"), REFUSED),
        (PROPERTIES, "Get", "ss", (ATSPI + "Text", "CharacterCount"), ANSWERED),
        (ATSPI + "Text", "GetAttributeRun", "", (), REFUSED),
    ),
    "main window": (
        (PROPERTIES, "Get", "ss", (ATSPI + "Component", "AccessibleAtPoint"), REFUSED),
        (ATSPI + "Component", "GetAccessibleAtPoint", "iiu", (10, 10, 1), ANSWERED),
    ),
    "Date field": (
        (ATSPI + "Value", "SetCurrentValue", "d", (3.0,), REFUSED),
        (PROPERTIES, "Get", "ss", (ATSPI + "Value", "CurrentValue"), ANSWERED),
    ),
    "picker's row": (
        (PROPERTIES, "Get", "ss", (ATSPI + "Table", "NRows"), REFUSED),
        (ATSPI + "Table", "GetRowHeader", "i", (0,), REFUSED),
        (ATSPI + "Table", "GetAccessibleAt", "ii", (0, 0), REFUSED),
        (ATSPI + "Table", "GetSelectedRows", "", (), REFUSED),
        (ATSPI + "EditableText", "PasteText", "", (), REFUSED),
        (ATSPI + "EditableText", "SetTextContents", "", (), REFUSED),
    ),
    "picker's list": (
        (PROPERTIES, "Get", "ss", (ATSPI + "Table", "NRows"), ANSWERED),
        (ATSPI + "Table", "GetSelectedRows", "", (), ANSWERED),
    ),
    "alert's button": (
        (ATSPI + "EditableText", "PasteText", "", (), REFUSED),
        (ATSPI + "EditableText", "SetTextContents", "", (), REFUSED),
        (ATSPI + "Accessible", "GetInterfaces", "", (), ANSWERED),
    ),
    "save dialog's file list": (
        (PROPERTIES, "Get", "ss", (ATSPI + "Table", "RowExtentAt"), REFUSED),
        (PROPERTIES, "GetAll", "", (), REFUSED),
    ),
    "Settings window": (
        (PROPERTIES, "Get", "ss", (ATSPI + "Component", "AccessibleAtPoint"), REFUSED),
    ),
    "application": (
        (ATSPI + "Application", "SetId", "", (), REFUSED),
        (PROPERTIES, "Get", "ss", (ATSPI + "Application", "ToolkitName"), ANSWERED),
    ),
}


class Bus:
    """The accessibility bus as any local client reaches it, sending what it likes."""

    def __init__(self, program):
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.address = session.call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None,
            Gio.DBusCallFlags.NONE, ANSWER_LIMIT_MS, None).unpack()[0]
        self._connection = Gio.DBusConnection.new_for_address_sync(
            self.address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self._program = program

    def call(self, element, interface, method, signature="", arguments=(),
             limit_ms=ANSWER_LIMIT_MS):
        """The answer, or the error raised as GLib.Error."""
        values = GLib.Variant(f"({signature})", arguments) if signature else None
        return self._connection.call_sync(
            element.app.bus_name, element.path, interface, method, values, None,
            Gio.DBusCallFlags.NONE, limit_ms, None).unpack()

    def outcome(self, element, interface, method, signature, arguments):
        try:
            self.call(element, interface, method, signature, arguments)
            return ANSWERED, ""
        except GLib.Error as error:
            return REFUSED, error.message

    def still_answers(self, element, what):
        """The program still runs, and its object answers its name."""
        try:
            self.call(element, PROPERTIES, "Get", "ss", (ATSPI + "Accessible", "Name"))
        except GLib.Error as error:
            ended = "ended" if not self._program.running() else "runs but doesn't answer"
            raise Failure(f"the program {ended} after {what}: {error.message}") from error


def asks(bus, element, what):
    """Sends `what` its requests of REQUESTS, each in turn; then, for every interface the
    object has, the listing of its properties, and the object's introspection."""
    for interface, method, signature, arguments, expected in REQUESTS[what]:
        request = f"{interface.rsplit('.', 1)[-1]}.{method}{arguments} of the {what}"
        outcome, why = bus.outcome(element, interface, method, signature, arguments)
        bus.still_answers(element, request)
        if outcome != expected:
            raise Failure(f"{request} {outcome}, not {expected} {why}")
        print(f"PASS {request} {outcome}")
    for interface in bus.call(element, ATSPI + "Accessible", "GetInterfaces")[0]:
        bus.call(element, PROPERTIES, "GetAll", "s", (interface,))
    introspection = subprocess.run(
        ["busctl", f"--address={bus.address}", "introspect", element.app.bus_name,
         element.path], capture_output=True, text=True, timeout=ANSWER_LIMIT_MS / 1000 * 5)
    if introspection.returncode != 0:
        raise Failure(f"busctl introspect of the {what}: {introspection.stderr.strip()}")
    print(f"PASS the {what}'s properties listed and introspected")


def window_of(element):
    """The window `element` is in: the application's child it lies in."""
    while element.get_parent().get_role() != Atspi.Role.APPLICATION:
        element = element.get_parent()
    return element


def attribute_runs(bus, field, what):
    """The attribute run at the text's start, inside it and at its end is the whole text."""
    text = Atspi.Text.get_text(field, 0, -1)
    for offset in sorted({0, len(text) // 2, len(text)}):
        _, start, end = bus.call(field, ATSPI + "Text", "GetAttributeRun", "ib", (offset, False))
        if (start, end) != (0, len(text)):
            raise Failure(f"the attribute run of {what} {text!r} at {offset}: {start}..{end}")
    print(f"PASS the attribute run of {what} ({text!r}) is the whole text")


def longest_text(bus, field):
    """The extents of the longest text the search field takes come at once."""
    longest = "x" * LONGEST_TEXT
    bus.call(field, ATSPI + "EditableText", "SetTextContents", "s", (longest,))
    wait_for(lambda: Atspi.Text.get_character_count(field) == LONGEST_TEXT,
             "the search field's longest text")
    extents = bus.call(field, ATSPI + "Text", "GetRangeExtents", "iiu", (0, -1, 0),
                       EXTENTS_LIMIT_MS)
    if extents[2] <= LONGEST_TEXT:
        raise Failure(f"the extents of {LONGEST_TEXT} characters: {extents}")
    bus.call(field, ATSPI + "EditableText", "SetTextContents", "s", ("",))
    bus.still_answers(field, "the extents of the longest text")
    print(f"PASS the extents of the search field's {LONGEST_TEXT} characters at once")


def keyboard_element(listener, what, condition=lambda control: True):
    return wait_for(lambda: (control := listener.keyboard()) and condition(control)
                    and control.element, what)


def main_window(bus, listener):
    keys("ctrl+2", "ctrl+f")
    search = keyboard_element(listener, "the keyboard in the search field",
                              lambda control: control.name == SEARCH_FIELD)
    type_keys("music files")
    wait_for(lambda: Atspi.Text.get_text(search, 0, -1) == "music files", "the text typed")
    asks(bus, search, "search field")
    attribute_runs(bus, search, "the search field")
    longest_text(bus, search)
    asks(bus, window_of(search), "main window")
    asks(bus, window_of(search).get_parent(), "application")
    listener.move_to("Date", MAIN_WINDOW, "Tab")
    asks(bus, listener.keyboard().element, "Date field")


def picker(bus, listener):
    listener.move_to("Direction", MAIN_WINDOW, "shift+Tab")
    keys("alt+Down")
    table = wait_for(lambda: table_with_keyboard(listener), "the Direction picker's list")
    # The list itself has the keyboard while no row does.
    row = listener.keyboard().element
    if row == table:
        row = table.get_child_at_index(0)
    asks(bus, row, "picker's row")
    asks(bus, table, "picker's list")
    keys("Escape")
    wait_for(lambda: listener.keyboard_on("Direction", MAIN_WINDOW),
             "the keyboard back on Direction")


def save_dialog(bus, listener):
    keys("ctrl+shift+e")
    button = keyboard_element(listener, "the alert before the save dialog",
                              lambda control: control.name == "Export…")
    asks(bus, button, "alert's button")
    keys("Return")
    field = keyboard_element(listener, "the save dialog's file name field",
                             lambda control: control.window_role == "dialog"
                             and control.name.startswith("File name"))
    attribute_runs(bus, field, "the save dialog's file name")
    asks(bus, table_by_shift_tab(listener, "the save dialog's file list"),
         "save dialog's file list")
    keys("Escape")
    wait_for(lambda: (control := listener.keyboard()) and control.window == MAIN_WINDOW,
             "the save dialog closed")


def settings(bus, listener):
    keys("ctrl+comma")
    control = keyboard_element(listener, "the keyboard in Settings",
                               lambda control: control.window != MAIN_WINDOW)
    asks(bus, window_of(control), "Settings window")
    keys("Escape")
    wait_for(lambda: (control := listener.keyboard()) and control.window == MAIN_WINDOW,
             "Settings closed")


def run(program, listener, home):
    bus = Bus(program)
    wait_for(lambda: (control := listener.keyboard()) and control.window == MAIN_WINDOW,
             "the program's window with the keyboard")
    return steps_pass([lambda step=step: step(bus, listener)
                       for step in (main_window, picker, save_dialog, settings)], listener)


if __name__ == "__main__":
    run_test(run, arguments=("-TallyroExample", "YES"))
