#!/usr/bin/python3
"""Statements exported by Ctrl+Shift+E in Settings, by keys alone while a screen reader listens,
under a window manager, with the main window closed: Ctrl+, in the main window, Ctrl+W in the
main window, then in Settings Ctrl+Shift+E, Return on the alert that asks, a file name typed and
Return, Return on the alert that the statement is ready; once Escape on the alert that asks
instead. Each dialog shows over Settings; afterwards the keyboard is back on the control of
Settings that had it, Settings is the program's topmost window, and the main window stays
closed. Then a statement goes to a share that stops answering at its write, and while it waits
a second one is exported by Ctrl+Shift+E beside it; once the share answers, the first is saved
too, or fails as not answering if that took the writer's whole limit.

    tests/desktop/settings_shortcut_export_test.py PROGRAM SHARE

SHARE is the program that serves the share (tests/desktop/stopping-share); where this machine
can't mount it, that part is left out and said so. Prints what each export left and exits 0
when all passed, 77 (skipped) when the desktop can't start here.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True

SETTINGS = "Settings"
MAIN_WINDOW = "Tallyro"
READY = "Your storage statement is ready."
# Each export in turn: saved, or given up by Escape on the alert that asks.
ANSWERS = ("save", "escape", "save")

import atspi_or_skip  # noqa: F401  (first: the test is skipped without the library)
from accessible_program import (Failure, active_window, keys, transient_for, type_keys,
                                wait_for)
from keyboard_test import run_test
from statement_by_keys import choose_file, save_statement


class StoppingShare:
    """The share served by the program SHARE at `path`, steered by lines (see StoppingShare.cpp).
    Never look into it from here while it holds a write: that look would wait too."""

    def __init__(self, program, path):
        self.path = path
        self._process = subprocess.Popen([program, path], stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, text=True)
        self.refused = None
        first = self._process.stdout.readline().strip()
        if first != "mounted":
            self.refused = first or "the share's program ended"

    def ask(self, line):
        self._process.stdin.write(line + "\n")
        self._process.stdin.flush()
        return self._process.stdout.readline().strip()

    def names(self):
        """The names the share holds, in order, as its server knows them."""
        return sorted(name for name in self.ask("names").split("/") if name)

    def close(self):
        """Unmounts it: a write still held ends with an error."""
        self._process.stdin.close()
        self._process.wait(timeout=30)


class Settings:
    """The Settings window and the control of it that had the keyboard when an export began."""

    def __init__(self, program, listener):
        self.program = program
        self.listener = listener
        self.window = wait_for(lambda: program.window_named(SETTINGS), "Settings shown")
        self.control = None

    def note_control(self):
        self.control = wait_for(lambda: (control := self.listener.keyboard())
                                and control.window == SETTINGS and control,
                                "the keyboard in Settings")

    def has_keyboard_back(self):
        return (self.listener.keyboard_on(self.control.name, SETTINGS)
                and self.program.front_window_name() == SETTINGS)

    def check_dialog_over_it(self):
        """The window with the keyboard is a dialog that shows over Settings."""
        dialog = active_window()
        if not dialog or transient_for(dialog) != self.window:
            raise Failure(f"the dialog with the keyboard ({self.listener.keyboard()}) shows over "
                          f"{dialog and transient_for(dialog)}, not Settings ({self.window})")

    def ask_for_statement(self):
        """Ctrl+Shift+E, until the keyboard is on the asking alert's Export… over Settings."""
        keys("ctrl+shift+e")
        wait_for(lambda: (control := self.listener.keyboard()) and control.name == "Export…"
                 and control.window.startswith("Export the statement"),
                 "the keyboard on the alert's Export…")
        self.check_dialog_over_it()

    def wait_for_keyboard_back(self):
        wait_for(self.has_keyboard_back,
                 f"the keyboard back on {self.control} with Settings in front")
        if self.program.window_named(MAIN_WINDOW):
            raise Failure("the main window shows again")


def close_main_window(program, listener):
    """Ctrl+, in the main window, then Ctrl+W there, and the keyboard back in Settings."""
    keys("ctrl+comma")
    settings = Settings(program, listener)
    main_window = program.window_named(MAIN_WINDOW)
    subprocess.run(["xdotool", "windowactivate", "--sync", main_window], check=True)
    wait_for(lambda: (control := listener.keyboard()) and control.window == MAIN_WINDOW,
             "the keyboard in the main window")
    keys("ctrl+w")
    wait_for(lambda: not program.window_named(MAIN_WINDOW), "the main window closed")
    subprocess.run(["xdotool", "windowactivate", "--sync", settings.window], check=True)
    settings.note_control()
    return settings


def report(what, settings, failure=None):
    if failure is None:
        print(f"PASS {what}: the keyboard on {settings.listener.keyboard()}")
        return True
    print(f"FAIL {what}: {failure}\n  the keyboard on: {settings.listener.keyboard()}; in "
          f"front: {settings.program.front_window_name()}"
          f"\n  focus events heard last: {settings.listener.heard[-4:]}")
    return False


def export(settings, folder, number, answer):
    try:
        settings.ask_for_statement()
        if answer == "escape":
            keys("Escape")
        else:
            save_statement(settings.listener, folder, f"Statement {number}",
                           settings.check_dialog_over_it)
        settings.wait_for_keyboard_back()
    except Failure as failure:
        return report(f"export {number} ({answer})", settings, failure)
    return report(f"export {number} ({answer})", settings)


def second_export_while_first_waits(settings, share, folder):
    """The first statement to the share, held at its write; the second beside it meanwhile;
    then the share answers and the first ends."""
    listener = settings.listener
    try:
        share.ask("stop")
        settings.ask_for_statement()
        choose_file(listener, os.path.join(share.path, "Waiting"), settings.check_dialog_over_it)
        wait_for(lambda: share.ask("held?") == "yes", "the share holding the statement's write")
        settings.wait_for_keyboard_back()
        settings.ask_for_statement()
        save_statement(listener, folder, "Beside", settings.check_dialog_over_it)
        settings.wait_for_keyboard_back()
        share.ask("answer")
        alert = wait_for(lambda: (control := listener.keyboard()) and control.name == "OK"
                         and control.window, "the keyboard on the first statement's alert")
        settings.check_dialog_over_it()
        keys("Return")
        settings.wait_for_keyboard_back()
        left = share.names()
        if left != (["Waiting.csv"] if alert == READY else []):
            raise Failure(f"the first statement ended with {alert!r}, the share holds {left}")
        print(f"  the first statement ended with {alert!r}")
    except Failure as failure:
        return report("the second export while the first waits", settings, failure)
    return report("the second export while the first waits", settings)


def run(program, listener, home):
    folder = os.path.join(home, "Statements")
    wait_for(listener.keyboard, "the program's main window with the keyboard")
    settings = close_main_window(program, listener)
    passed = all([export(settings, folder, number, answer)
                  for number, answer in enumerate(ANSWERS, start=1)])
    share = StoppingShare(sys.argv[2], os.path.join(home, "Share"))
    if share.refused:
        print(f"LEFT OUT the second export while the first waits: {share.refused}")
        return passed
    try:
        return second_export_while_first_waits(settings, share, folder) and passed
    finally:
        share.close()


if __name__ == "__main__":
    run_test(run, folders=("Statements",), arguments=("-TallyroExample", "YES"))
