#!/usr/bin/python3
"""The folder chooser's Files list arrowed through by keys while a screen reader listens, under a
window manager: from the setup page's Choose Folder…, into the list, Down, Down, Up, End, Home,
once in its detailed view and once as a plain list. Tab into the list is heard as the row the
keyboard is on, and each row the keyboard moves to is heard named, by the focus events a screen
reader presents, and nothing else is: no cell of another row, nothing of the view that is
hidden. The plain list tells the folder's rows, each at its place; Return on a folder is heard
as the first row of that folder, and Backspace back as the folder left.

    tests/desktop/chooser_rows_test.py PROGRAM

Prints what each view was heard to say and exits 0 when every row moved to was heard alone,
77 (skipped) when the desktop can't start here.
"""

import os
import sys

sys.dont_write_bytecode = True

MAIN_WINDOW = "Tallyro"
FOLDERS = ("Alpha", "Bravo", "Bravo/Xray", "Bravo/Yankee", "Charlie", "Delta", "Echo")
# The folder entered by Return, and the first of its own.
ENTERED, FIRST_INSIDE = "Bravo", "Xray"
# Where each key takes the keyboard from a row, among `count` rows.
MOVES = (("Down", lambda row, count: row + 1), ("Down", lambda row, count: row + 1),
         ("Up", lambda row, count: row - 1), ("End", lambda row, count: count - 1),
         ("Home", lambda row, count: 0))
# The button that shows the list its way, none for the way it opens.
VIEWS = (("detailed", None), ("plain", "List View"))

import atspi_or_skip  # noqa: F401  (first: the test is skipped without the library)
from accessible_program import Atspi, Failure, keys, wait_for
from keyboard_test import run_test


def chooser_rows(folder):
    """The folders the chooser lists of `folder`, in its order: by name."""
    return sorted((name for name in os.listdir(folder) if not name.startswith(".")
                   and os.path.isdir(os.path.join(folder, name))), key=str.casefold)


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


def in_files(control):
    """Whether `control` is a row of the chooser's Files view."""
    parent = control.element.get_parent() if control.window_role == "dialog" else None
    return parent is not None and parent.get_name() == "Files"


def is_row(control, name, view_role):
    """Whether `control` is the row `name` with the keyboard, in the view `view_role`."""
    return control.name == name and control.has_keyboard() and in_view(control, view_role)


def enter_files(listener, rows):
    """Moves the keyboard back into the Files view: heard as the row it is on, the first.
    Answers the view's role."""
    for _ in range(20):
        control = listener.keyboard()
        if control is not None and in_files(control):
            break
        before = len(listener.heard)
        keys("shift+Tab")
        wait_for(lambda: len(listener.heard) > before, "shift+Tab moving the keyboard")
    else:
        raise Failure(f"shift+Tab never reaching the Files view; on {listener.keyboard()}")
    if control.name != rows[0]:
        raise Failure(f"Tab into the Files view heard as {control}, not its row {rows[0]}")
    return control.element.get_parent().get_role_name()


def heard_after(listener, key, expected, view_role, what):
    """Presses `key` and waits until the keyboard is heard on the row `expected`."""
    before = len(listener.heard)
    keys(key)
    wait_for(lambda: any(is_row(control, expected, view_role)
                         for control in listener.heard[before:]),
             f"{key} ({what}) heard as the row {expected} in the {view_role}")


def told_as_its_rows(listener, rows):
    """Checks that the list with the keyboard tells the folder's rows: as many children and
    table rows as folders, one column, and the row with the keyboard at its place."""
    row = listener.keyboard().element
    files = row.get_parent()
    told = (files.get_child_count(), Atspi.Table.get_n_rows(files),
            Atspi.Table.get_n_columns(files), row.get_index_in_parent())
    expected = (len(rows), len(rows), 1, rows.index(row.get_name()))
    if told != expected:
        raise Failure(f"the list told (children, rows, columns, place of {row.get_name()}) as "
                      f"{told}, not {expected}")


def arrow_through(listener, rows, view_role):
    """Presses each key of MOVES and checks what was heard of it: only the row moved to, which
    has the keyboard, in the view that has it. The first row has it when the view takes the
    keyboard. Answers the rows heard."""
    row, heard_rows = 0, []
    for key, move in MOVES:
        row = move(row, len(rows))
        expected = rows[row]
        before = len(listener.heard)
        heard_after(listener, key, expected, view_role, "moving the keyboard")
        heard = listener.heard[before:]
        if not all(is_row(control, expected, view_role) for control in heard):
            raise Failure(f"{key} to {expected} heard as {heard}, not only as the row with the "
                          f"keyboard in the {view_role}")
        heard_rows.append(expected)
    return heard_rows


def into_folder_and_back(listener, home, view_role, plain):
    """From the first row, Return on the folder ENTERED, the second, and Backspace back, each
    heard as the row the keyboard is on: the first of the folder entered, then the folder left.
    The plain list tells each folder's rows."""
    heard_after(listener, "Down", ENTERED, view_role, "to the folder to enter")
    heard_after(listener, "Return", FIRST_INSIDE, view_role, "into the folder")
    if plain:
        told_as_its_rows(listener, chooser_rows(os.path.join(home, ENTERED)))
    heard_after(listener, "BackSpace", ENTERED, view_role, "back to the folder above")
    if plain:
        told_as_its_rows(listener, chooser_rows(home))


def view_heard(listener, home, view, button):
    try:
        keys("space")
        wait_for(lambda: in_chooser(listener.keyboard(), "Directory:"),
                 "the keyboard on the chooser's folder field")
        if button:
            move_in_chooser(listener, button)
            keys("space")
        rows = chooser_rows(home)
        view_role = enter_files(listener, rows)
        if button:
            told_as_its_rows(listener, rows)
        heard = arrow_through(listener, rows, view_role)
        into_folder_and_back(listener, home, view_role, plain=bool(button))
        heard += [FIRST_INSIDE, ENTERED]
        keys("Escape")
        wait_for(lambda: listener.keyboard_on("Choose Folder…", MAIN_WINDOW),
                 "the keyboard back on Choose Folder…")
    except Failure as failure:
        print(f"FAIL the {view} list: {failure}\n  the keyboard on: {listener.keyboard()}")
        return False
    print(f"PASS the {view} list: heard {', '.join(heard)}")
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
