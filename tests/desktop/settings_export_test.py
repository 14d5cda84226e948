#!/usr/bin/python3
"""A statement exported by keys alone from Settings while a screen reader listens, under a window
manager: Ctrl+, in the main window, Ctrl+Tab to Privacy & data, Tab to Export…, Space, then
Return on the alert that asks, a file name typed and Return, Return on the alert that the
statement is ready; once Escape on the alert that asks instead. Then the keyboard is back on
Export… in Settings, and Settings is in front, never the main window. A few times in a row.

    tests/desktop/settings_export_test.py PROGRAM

Prints what each export left and exits 0 when all gave the keyboard back, 77 (skipped) when the
desktop can't start here.
"""

import os
import sys

sys.dont_write_bytecode = True

SETTINGS = "Settings"
EXPORT = "Export…"
# Each export in turn: saved, or given up by Escape on the alert that asks.
ANSWERS = ("save", "save", "escape", "save")

import atspi_or_skip  # noqa: F401  (first: the test is skipped without the library)
from accessible_program import Failure, keys, wait_for
from keyboard_test import run_test
from statement_by_keys import save_statement


def back_on_export(program, listener):
    return listener.keyboard_on(EXPORT, SETTINGS) and program.front_window_name() == SETTINGS


def to_export(program, listener):
    """Ctrl+, and keys to Export… on Privacy & data, unless the keyboard is there already."""
    if back_on_export(program, listener):
        return
    keys("ctrl+comma")
    wait_for(lambda: (control := listener.keyboard()) and control.window == SETTINGS,
             "the keyboard in Settings")
    # A round of the five tabs from wherever Settings was left.
    listener.press_until("Privacy & data", SETTINGS, "ctrl+Tab", limit=6)
    listener.move_to(EXPORT, SETTINGS, "Tab")


def export(program, listener, folder, number, answer):
    try:
        to_export(program, listener)
        keys("space")
        wait_for(lambda: (control := listener.keyboard()) and control.name == EXPORT
                 and control.window.startswith("Export the statement"),
                 "the keyboard on the alert's Export…")
        if answer == "escape":
            keys("Escape")
        else:
            save_statement(listener, folder, f"Statement {number}")
        wait_for(lambda: back_on_export(program, listener),
                 "the keyboard back on Export… with Settings in front")
    except Failure as failure:
        print(f"FAIL export {number} ({answer}): {failure}\n  the keyboard on: "
              f"{listener.keyboard()}; in front: {program.front_window_name()}"
              f"\n  focus events heard last: {listener.heard[-4:]}")
        return False
    print(f"PASS export {number} ({answer}): the keyboard on {listener.keyboard()}")
    return True


def run(program, listener, home):
    folder = os.path.join(home, "Statements")
    wait_for(listener.keyboard, "the program's main window with the keyboard")
    return all([export(program, listener, folder, number, answer)
                for number, answer in enumerate(ANSWERS, start=1)])


if __name__ == "__main__":
    run_test(run, folders=("Statements",), arguments=("-TallyroExample", "YES"))
