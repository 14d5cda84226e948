#!/usr/bin/python3
"""Where a screen reader or a magnifier is told things lie, with the program scaled by 2 as on a
HiDPI screen (QT_SCALE_FACTOR=2 on a 2560 × 1440 screen): the main window's extents on the
accessibility bus are its X window's, the search field lies in it where its window coordinates
say, and a point asked at the field's middle, as mouse review asks, finds the field.

    tests/desktop/scaled_extents_test.py PROGRAM

Prints each step and exits 0 when all passed, 77 (skipped) when the desktop can't start here.
"""

import re
import subprocess
import sys

sys.dont_write_bytecode = True

MAIN_WINDOW = "Tallyro"
SEARCH_FIELD = "Search files or folders"

import atspi_or_skip  # noqa: F401  (first: the test is skipped without the library)
from gi.repository import Atspi
from accessible_program import Failure, keys, wait_for
from keyboard_test import run_test

SCREEN = Atspi.CoordType.SCREEN
WINDOW = Atspi.CoordType.WINDOW


def x_geometry(program, name):
    """The place and size of the contents of the program's X window titled `name`, as the X
    server has them: (x, y, width, height), or None while it has no such window."""
    for window in program.windows():
        info = subprocess.run(["xwininfo", "-id", window], capture_output=True,
                              text=True).stdout
        if f'"{name}"' in info:
            fields = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
            return tuple(int(re.search(rf"{field}:\s+(-?\d+)", info).group(1))
                         for field in fields)
    return None


def rect(extents):
    return (extents.x, extents.y, extents.width, extents.height)


def top_window(element):
    while element.get_parent().get_role() != Atspi.Role.APPLICATION:
        element = element.get_parent()
    return element


def window_extents_are_the_x_windows(program, window):
    """The main window's extents on the bus, once the window manager has placed it."""
    def both():
        return rect(Atspi.Component.get_extents(window, SCREEN)), x_geometry(program, MAIN_WINDOW)

    try:
        wait_for(lambda: (places := both())[0] == places[1],
                 "the main window's extents being its X window's")
    except Failure:
        on_bus, on_x = both()
        raise Failure(f"the main window at {on_bus} on the bus, at {on_x} on the X server") \
            from None
    on_x = x_geometry(program, MAIN_WINDOW)
    within = rect(Atspi.Component.get_extents(window, WINDOW))
    if within != (0, 0, *on_x[2:]):
        raise Failure(f"the main window at {within} in its own coordinates")
    print(f"PASS the main window's extents are its X window's: {on_x}")


def point_finds_the_field(program, window, field):
    """The search field lies inside the X window, where its window coordinates put it from the
    X window's corner, and the point at its middle finds it."""
    on_x = x_geometry(program, MAIN_WINDOW)
    extents = rect(Atspi.Component.get_extents(field, SCREEN))
    within = rect(Atspi.Component.get_extents(field, WINDOW))
    if (extents[0] - on_x[0], extents[1] - on_x[1]) != within[:2] or extents[2:] != within[2:]:
        raise Failure(f"the field at {extents} on the screen, at {within} in the window at {on_x}")
    middle = (extents[0] + extents[2] // 2, extents[1] + extents[3] // 2)
    if not (on_x[0] <= middle[0] < on_x[0] + on_x[2] and on_x[1] <= middle[1] < on_x[1] + on_x[3]):
        raise Failure(f"the field's middle {middle} outside the X window {on_x}")
    found = Atspi.Component.get_accessible_at_point(window, *middle, SCREEN)
    if found is None or found.path != field.path:
        raise Failure(f"at the field's middle {middle}: {found and found.get_name()!r}")
    if not Atspi.Component.contains(field, *middle, SCREEN):
        raise Failure(f"the field not holding its middle {middle}")
    print(f"PASS the point at the search field's middle {middle} finds it")


def run(program, listener, home):
    wait_for(lambda: (control := listener.keyboard()) and control.window == MAIN_WINDOW,
             "the program's window with the keyboard")
    keys("ctrl+2", "ctrl+f")
    field = wait_for(lambda: listener.keyboard_on(SEARCH_FIELD, MAIN_WINDOW)
                     and listener.keyboard().element, "the keyboard in the search field")
    window = top_window(field)
    try:
        window_extents_are_the_x_windows(program, window)
        point_finds_the_field(program, window, field)
    except Failure as failure:
        print(f"FAIL {failure}")
        return False
    return True


if __name__ == "__main__":
    run_test(run, arguments=("-TallyroExample", "YES"), environment={"QT_SCALE_FACTOR": "2"},
             screen="2560x1440x24")
