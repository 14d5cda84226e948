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
import tempfile

sys.dont_write_bytecode = True

SKIPPED = 77
MAIN_WINDOW = "Tallyro"
# The folders chosen on the setup page, and then on Drives & folders.
FIRST_FOLDERS = ("Music", "Photos", "Videos", "Documents")
LATER_FOLDERS = ("Books", "Notes")

try:
    from accessible_program import (Failure, Program, ScreenReaderListener, keys, type_keys,
                                    wait_for)
    from desktop_session import DesktopSession, Unavailable
except (ImportError, ValueError) as missing:
    print(f"SKIPPED: Python's accessibility library is missing ({missing}); "
          "scripts/setup.sh installs it")
    sys.exit(SKIPPED)


def choose_by_typing(program, listener, folder):
    """Opens the chooser by Space, types `folder` and takes it by Return with its completions
    showing."""
    keys("space")
    wait_for(lambda: (control := listener.keyboard()) and control.name == "Directory:"
             and control.window_role == "dialog", "the keyboard on the chooser's folder field")
    type_keys(folder)
    wait_for(program.shows_popup, f"the completions of {folder}")
    keys("Return")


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


def main(program_path):
    with DesktopSession() as desktop, tempfile.TemporaryDirectory(prefix="home.") as home:
        for name in FIRST_FOLDERS + LATER_FOLDERS:
            os.mkdir(os.path.join(home, name))
        # This process hears the program's events on that desktop.
        os.environ.update(desktop.env)
        listener = ScreenReaderListener()
        program = Program([program_path, "-TallyroDataDirectory", os.path.join(home, "history")],
                          desktop.environment() | {
                              "HOME": home, "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "xcb",
                              "QT_ACCESSIBILITY": "1", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        try:
            kept = run(program, listener, home)
        except Failure as failure:
            print(f"FAIL {failure}")
            kept = False
        ended = program.stop()
        if ended is not None:
            print(f"FAIL the program ended by itself with {ended}")
        return kept and ended is None


if __name__ == "__main__":
    try:
        sys.exit(0 if main(os.path.abspath(sys.argv[1])) else 1)
    except Unavailable as unavailable:
        print(f"SKIPPED: no desktop to test on: {unavailable}")
        sys.exit(SKIPPED)
