#!/usr/bin/python3
"""A folder chooser answered by keys alone while a screen reader listens, under a window manager:
Space on the control that opens it, the folder's path typed a key at a time (its completions
show), Return. Then the keyboard is back on that control, in the window that shows it, and Tab
moves it on. On the setup page's Choose Folder… and on Drives & folders' Add Folder…, a few times
in a row each: the keyboard was lost at one opening or another.

    tests/desktop/typed_choice_test.py PROGRAM

Prints what each opening left and exits 0 when all kept the keyboard, 77 (skipped) when the
desktop can't start here.
"""

import os
import sys

sys.dont_write_bytecode = True

MAIN_WINDOW = "Tallyro"
# The folders chosen on the setup page, and then on Drives & folders.
FIRST_FOLDERS = ("Music", "Photos", "Videos", "Documents")
LATER_FOLDERS = ("Books", "Notes")

import atspi_or_skip  # noqa: F401  (first: the test is skipped without the library)
from accessible_program import Failure, keys, wait_for
from folders_by_keys import choose_by_typing
from keyboard_test import run_test


def keys_act(listener, label):
    """Tab moves the keyboard on from `label`. The page may still be taking the choice: then it
    puts the keyboard back on what replaced the control that had it, which tells as much."""
    before = len(listener.heard)
    keys("Tab")
    wait_for(lambda: len(listener.heard) > before and (control := listener.keyboard())
             and control.window == MAIN_WINDOW, f"Tab moving the keyboard on from {label}")


def opening(program, listener, label, folder):
    try:
        listener.move_to(label, MAIN_WINDOW, "shift+Tab")
        choose_by_typing(program, listener, folder)
        wait_for(lambda: listener.keyboard_on(label, MAIN_WINDOW), f"the keyboard back on {label}")
        keys_act(listener, label)
    except Failure as failure:
        print(f"FAIL {label} → {folder}: {failure}\n  the keyboard on: {listener.keyboard()}"
              f"\n  focus events heard last: {listener.heard[-4:]}")
        return False
    print(f"PASS {label} → {folder}")
    return True


def run(program, listener, home):
    wait_for(lambda: (control := listener.keyboard()) and control.window == MAIN_WINDOW,
             "the program's window with the keyboard")
    listener.move_to("Continue to Folders", MAIN_WINDOW, "Tab")
    keys("space")
    if not all(opening(program, listener, "Choose Folder…", os.path.join(home, name))
               for name in FIRST_FOLDERS):
        return False
    listener.move_to("Start Tracking", MAIN_WINDOW, "Tab")
    keys("space")
    # The keyboard is put on the next step's button once the first check has ended.
    wait_for(lambda: listener.keyboard_on("Open Tallyro", MAIN_WINDOW), "the first check ended")
    keys("space", "ctrl+5")
    wait_for(lambda: listener.keyboard_on("Add Folder…", MAIN_WINDOW), "Drives & folders")
    return all(opening(program, listener, "Add Folder…", os.path.join(home, name))
               for name in LATER_FOLDERS)


if __name__ == "__main__":
    run_test(run, folders=FIRST_FOLDERS + LATER_FOLDERS)
