#!/usr/bin/python3
"""The keyboard stays where the person works while a screen reader listens, under a window
manager, after each thing done there that takes a control away for a moment:

- Keep on top in the mini window, switched by Space and by a click, with the main window open
  and closed: the keyboard is on the pin, in the mini window, in front, and the window manager
  keeps the window above the others while the pin is on;
- Check Now pressed by Space and the check stopped by Ctrl+.: the keyboard stays on Check Now,
  told unavailable while the check runs and available again once it stopped;
- Stop Checking… of a location's Actions accepted: the keyboard is on the Actions of the
  location now in its place.

Three folders are tracked first, from the setup page, by keys.

    tests/desktop/keyboard_in_place_test.py PROGRAM

Prints where each flow left the keyboard and exits 0 when every one kept it in place, 77
(skipped) when the desktop can't start here.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True

MAIN_WINDOW = "Tallyro"
PIN = "Keep on top"
CHECK_NOW = "Check Now"
CHECKING = "Checking…"
FOLDERS = ("Music", "Photos", "Videos")
# Files in the first folder: a check walks them long enough for Ctrl+. to find it running.
FILES = 60000
# How the pin is switched in turn, and whether the main window is open meanwhile.
PIN_SWITCHES = (("space", True), ("click", True), ("click", True), ("space", False),
                ("click", False))

import atspi_or_skip  # noqa: F401  (first: the test is skipped without the library)
from accessible_program import Failure, keys, wait_for
from gi.repository import Atspi
from folders_by_keys import choose_by_typing
from keyboard_test import run_test
from mini_window import is_mini_window, mini_window_id


def active_window():
    return subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                          text=True).stdout.strip()


def activate(window):
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)


def kept_on_top(window):
    """Whether the window manager keeps the X window `window` above others."""
    return "_NET_WM_STATE_ABOVE" in subprocess.run(["xprop", "-id", window, "_NET_WM_STATE"],
                                                   capture_output=True, text=True).stdout


def is_checked(control):
    return control.element.get_state_set().contains(Atspi.StateType.CHECKED)


def actions_of(listener, folder):
    """Whether the keyboard is on the Actions button of `folder`'s row in the main window."""
    control = listener.keyboard()
    return (control is not None and control.window == MAIN_WINDOW
            and control.name.startswith("Actions for") and folder in control.name)


def track_folders(program, listener, home):
    """From the setup page, the folders chosen by keys and tracked, up to the main window."""
    for number in range(FILES):
        open(os.path.join(home, FOLDERS[0], f"file {number}"), "w").close()
    wait_for(lambda: (control := listener.keyboard()) and control.window == MAIN_WINDOW,
             "the program's window with the keyboard")
    listener.move_to("Continue to Folders", MAIN_WINDOW, "Tab")
    keys("space")
    for name in FOLDERS:
        listener.move_to("Choose Folder…", MAIN_WINDOW, "shift+Tab")
        choose_by_typing(program, listener, os.path.join(home, name))
        wait_for(lambda: listener.keyboard_on("Choose Folder…", MAIN_WINDOW),
                 f"the keyboard back on Choose Folder… after {name}")
    listener.move_to("Start Tracking", MAIN_WINDOW, "Tab")
    keys("space")
    wait_for(lambda: listener.keyboard_on("Open Tallyro", MAIN_WINDOW), "the first check ended")
    keys("space")


def is_available(element):
    states = element.get_state_set()
    return states.contains(Atspi.StateType.ENABLED) and states.contains(Atspi.StateType.SENSITIVE)


def check_and_stop(program, listener):
    listener.move_to(CHECK_NOW, MAIN_WINDOW, "Tab")
    check_now = listener.keyboard().element
    before = len(listener.heard)
    keys("space")
    wait_for(lambda: check_now.get_name() == CHECKING and not is_available(check_now),
             f"Check Now reading {CHECKING!r}, told unavailable")
    keys("ctrl+period")
    wait_for(lambda: check_now.get_name() == CHECK_NOW and is_available(check_now),
             f"Check Now reading {CHECK_NOW!r}, told available")
    away = [control for control in listener.heard[before:]
            if control.name not in (CHECK_NOW, CHECKING)]
    if away:
        raise Failure(f"the keyboard left Check Now while the check ran: on {away}")
    wait_for(lambda: listener.keyboard_on(CHECK_NOW, MAIN_WINDOW), "the keyboard on Check Now")
    return "on Check Now throughout"


def stop_checking(program, listener):
    keys("ctrl+5")
    wait_for(lambda: listener.keyboard_on("Add Folder…", MAIN_WINDOW), "Drives & folders")
    for _ in range(20):
        if actions_of(listener, FOLDERS[0]):
            break
        before = len(listener.heard)
        keys("Tab")
        wait_for(lambda: len(listener.heard) > before, "Tab moving the keyboard")
    keys("space")
    wait_for(program.shows_popup, "the row's menu")
    # Stop Checking… is the menu's last item.
    keys("Up", "Return")
    dialog = wait_for(lambda: (control := listener.keyboard())
                      and control.window.startswith("Stop checking") and control,
                      "the keyboard in the alert that asks")
    listener.press_until("Stop Checking", dialog.window, "Tab", limit=4)
    keys("space")
    wait_for(lambda: actions_of(listener, FOLDERS[1]),
             f"the keyboard on the Actions of {FOLDERS[1]}, now in {FOLDERS[0]}'s place")
    return f"on {listener.keyboard()}"


def switch_pin(program, listener, way):
    pin = listener.keyboard()
    was_checked = is_checked(pin)
    if way == "space":
        keys("space")
    else:
        extents = pin.element.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", "--sync", str(extents.x + extents.width // 2),
                        str(extents.y + extents.height // 2), "click", "1"], check=True)
    wait_for(lambda: is_checked(pin) != was_checked, "the pin switched")
    # Once the window manager has taken the new level, the keyboard is still where it was.
    wait_for(lambda: kept_on_top(mini_window_id(program)) != was_checked,
             "the mini window's level switched with the pin")
    wait_for(lambda: listener.keyboard_on(PIN, MAIN_WINDOW) and is_mini_window(active_window()),
             "the keyboard on the pin, in the mini window, in front")


def pin_switches(program, listener):
    main_window = active_window()
    keys("ctrl+alt+m")
    activate(mini_window_id(program))
    listener.press_until(PIN, MAIN_WINDOW, "Tab", limit=4)
    passed = True
    for number, (way, main_open) in enumerate(PIN_SWITCHES, start=1):
        if not main_open and main_window in program.windows():
            activate(main_window)
            keys("ctrl+w")
            wait_for(lambda: main_window not in program.windows(), "the main window closed")
            activate(mini_window_id(program))
            wait_for(lambda: listener.keyboard_on(PIN, MAIN_WINDOW), "the keyboard on the pin")
        what = f"pin {number} by {way}, the main window {'open' if main_open else 'closed'}"
        try:
            switch_pin(program, listener, way)
        except Failure as failure:
            print(f"FAIL {what}: {failure}\n  the keyboard on: {listener.keyboard()}; "
                  f"in front: {active_window()}\n  focus events heard last: "
                  f"{listener.heard[-4:]}")
            passed = False
            activate(mini_window_id(program))
            listener.press_until(PIN, MAIN_WINDOW, "Tab", limit=4)
            continue
        print(f"PASS {what}")
    return passed


def flow(name, steps, program, listener):
    try:
        outcome = steps(program, listener)
    except Failure as failure:
        print(f"FAIL {name}: {failure}\n  the keyboard on: {listener.keyboard()}"
              f"\n  focus events heard last: {listener.heard[-4:]}")
        return False
    print(f"PASS {name}: {outcome}")
    return True


def run(program, listener, home):
    track_folders(program, listener, home)
    passed = flow("Check Now by Space, then Ctrl+.", check_and_stop, program, listener)
    passed = flow("Stop Checking… accepted", stop_checking, program, listener) and passed
    return pin_switches(program, listener) and passed


if __name__ == "__main__":
    run_test(run, folders=FOLDERS)
