#!/usr/bin/python3
"""The folder chooser's Files list arrowed through by keys while a screen reader listens, under a
window manager: from the setup page's Choose Folder…, into the list, Down, Down, Up, End, Home,
once in its detailed view and once as a plain list. Each row the keyboard moves to is heard
named, by the focus events a screen reader presents, and nothing else is: no cell of another
row, nothing of the view that is hidden.

    tests/desktop/chooser_rows_test.py PROGRAM

Prints what each view was heard to say and exits 0 when every row moved to was heard alone,
77 (skipped) when the desktop can't start here.
"""

import os
import sys

sys.dont_write_bytecode = True

SKIPPED = 77
MAIN_WINDOW = "Tallyro"
FOLDERS = ("Alpha", "Bravo", "Charlie", "Delta", "Echo")
# Where each key takes the keyboard from a row, among `count` rows.
MOVES = (("Down", lambda row, count: row + 1), ("Down", lambda row, count: row + 1),
         ("Up", lambda row, count: row - 1), ("End", lambda row, count: count - 1),
         ("Home", lambda row, count: 0))
# The button that shows the list its way, none for the way it opens.
VIEWS = (("detailed", None), ("plain", "List View"))

try:
    from accessible_program import Failure, keys, wait_for
    from keyboard_test import run_test
except (ImportError, ValueError) as missing:
    print(f"SKIPPED: Python's accessibility library is missing ({missing}); "
          "scripts/setup.sh installs it")
    sys.exit(SKIPPED)


def chooser_rows(home):
    """The folders the chooser lists, in its order: its home's, by name."""
    return sorted((name for name in os.listdir(home) if not name.startswith(".")
                   and os.path.isdir(os.path.join(home, name))), key=str.casefold)


def in_chooser(control, name):
    return control is not None and control.window_role == "dialog" and control.name == name


def move_in_chooser(listener, name, key="shift+Tab", limit=20):
    """Presses `key` until the chooser's control `name` has the keyboard."""
    for _ in range(limit):
        if in_chooser(listener.keyboard(), name):
            return
        before = len(listener.heard)
        keys(key)
        wait_for(lambda: len(listener.heard) > before, f"{key} moving the keyboard")
    raise Failure(f"{key} never reaching {name}; the keyboard on {listener.keyboard()}")


def in_view(control, view):
    """Whether `control` is an item of the view `view` (its role): hidden views hold rows too."""
    parent = control.element.get_parent()
    return parent is not None and parent.get_role_name() == view


def arrow_through(listener, rows):
    """Presses each key of MOVES and checks what was heard of it: only the row moved to, which
    has the keyboard, in the view that has it. The first row has it when the view takes the
    keyboard. Answers the rows heard."""
    view_role = listener.keyboard().element.get_role_name()
    row, heard_rows = 0, []
    for key, move in MOVES:
        row = move(row, len(rows))
        expected = rows[row]

        def is_row(control):
            return (control.name == expected and control.has_keyboard()
                    and in_view(control, view_role))

        before = len(listener.heard)
        keys(key)
        wait_for(lambda: any(is_row(control) for control in listener.heard[before:]),
                 f"{key} heard moving the keyboard to {expected} in the {view_role}")
        heard = listener.heard[before:]
        if not all(is_row(control) for control in heard):
            raise Failure(f"{key} to {expected} heard as {heard}, not only as the row with the "
                          f"keyboard in the {view_role}")
        heard_rows.append(expected)
    return heard_rows


def view_heard(listener, home, view, button):
    try:
        keys("space")
        wait_for(lambda: in_chooser(listener.keyboard(), "Directory:"),
                 "the keyboard on the chooser's folder field")
        if button:
            move_in_chooser(listener, button)
            keys("space")
        move_in_chooser(listener, "Files")
        heard = arrow_through(listener, chooser_rows(home))
        keys("Escape")
        wait_for(lambda: listener.keyboard_on("Choose Folder…", MAIN_WINDOW),
                 "the keyboard back on Choose Folder…")
    except Failure as failure:
        print(f"FAIL the {view} list: {failure}\n  the keyboard on: {listener.keyboard()}")
        return False
    print(f"PASS the {view} list: heard {', '.join(heard)}, each alone")
    return True


def run(program, listener, home):
    wait_for(lambda: (control := listener.keyboard()) and control.window == MAIN_WINDOW,
             "the program's window with the keyboard")
    listener.move_to("Continue to Folders", MAIN_WINDOW, "Tab")
    keys("space")
    listener.move_to("Choose Folder…", MAIN_WINDOW, "shift+Tab")
    return all(view_heard(listener, home, view, button) for view, button in VIEWS)


if __name__ == "__main__":
    run_test(run, folders=FOLDERS)
