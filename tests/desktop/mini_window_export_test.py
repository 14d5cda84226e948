#!/usr/bin/python3
"""A statement exported by keys alone from the mini window while a screen reader listens, under
a window manager: the mini window has the keyboard, Ctrl+Shift+E, Return on the alert that asks,
a file name typed and Return, Return on the alert that the statement is ready. Then the keyboard
is back in the mini window, where the export was started, never in the main window. A few
times in a row.

    tests/desktop/mini_window_export_test.py PROGRAM

Prints what each export left and exits 0 when all gave the keyboard back, 77 (skipped) when the
desktop can't start here.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True

EXPORTS = 3

import atspi_or_skip  # noqa: F401  (first: the test is skipped without the library)
from accessible_program import Failure, keys, wait_for
from keyboard_test import run_test
from mini_window import in_mini_window, mini_window_id
from statement_by_keys import save_statement


def export(listener, folder, number):
    name = f"Statement {number}"
    try:
        keys("ctrl+shift+e")
        wait_for(lambda: (control := listener.keyboard()) and control.name == "Export…",
                 "the keyboard on the alert's Export…")
        save_statement(listener, folder, name)
        wait_for(lambda: in_mini_window(listener.keyboard()),
                 "the keyboard back in the mini window")
    except Failure as failure:
        print(f"FAIL export {number}: {failure}\n  the keyboard on: {listener.keyboard()} "
              f"({listener.keyboard() and listener.keyboard().window_role})"
              f"\n  focus events heard last: {listener.heard[-4:]}")
        return False
    print(f"PASS export {number}: the keyboard on {listener.keyboard()}")
    return True


def run(program, listener, home):
    folder = os.path.join(home, "Statements")
    wait_for(listener.keyboard, "the program's main window with the keyboard")
    keys("ctrl+alt+m")
    # As a click on it gives it the keyboard.
    subprocess.run(["xdotool", "windowactivate", "--sync", mini_window_id(program)], check=True)
    wait_for(lambda: in_mini_window(listener.keyboard()), "the keyboard in the mini window")
    return all([export(listener, folder, number) for number in range(1, EXPORTS + 1)])


if __name__ == "__main__":
    run_test(run, folders=("Statements",), arguments=("-TallyroExample", "YES"))
