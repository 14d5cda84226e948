#!/usr/bin/python3
"""Settings walked by keys while a screen reader listens, under a window manager: Ctrl+, in the
main window, then on each tab in turn Tab from the row of tabs through every control and back to
the row, Ctrl+Tab to the next tab. Every stop a focus event names has a role and a name, and no
ancestor below the Settings window is a frame: a screen reader takes a frame for a window of its
own and says nothing of the focus inside one that isn't the active window.

    tests/desktop/settings_stops_test.py PROGRAM

Prints each tab's stops with their ancestors and exits 0 when every stop can be spoken, 77
(skipped) when the desktop can't start here.
"""

import sys

sys.dont_write_bytecode = True

SETTINGS = "Settings"
# Updates is left out: a build without updates, as this one, offers nothing there to stop at.
TABS = ("Appearance", "Storage checks", "Startup", "Privacy & data")
# More than any tab's controls: a walk that never comes back to the row of tabs fails here.
STOPS_PER_TAB = 30

import atspi_or_skip  # noqa: F401  (first: the test is skipped without the library)
from accessible_program import Failure, keys, wait_for
from gi.repository import Atspi
from keyboard_test import run_test


def ancestors(element):
    """The containers of `element` from its parent up to its window, as (role, name)."""
    found = []
    parent = element.get_parent()
    while parent is not None and parent.get_role() != Atspi.Role.APPLICATION:
        found.append((parent.get_role_name(), parent.get_name() or ""))
        parent = parent.get_parent()
    return found


def faults(control):
    """What keeps a screen reader from saying the stop `control`, as a list of reasons."""
    role = control.element.get_role_name()
    above = ancestors(control.element)
    found = []
    if role in ("", "unknown", "filler", "panel") or not control.name:
        found.append(f"no role or name of its own ({role} {control.name!r})")
    if not above or above[-1][1] != SETTINGS:
        found.append(f"outside the Settings window ({above[-1:]})")
    if any(role == "frame" for role, _ in above[:-1]):
        found.append("inside a frame below the window")
    return found


def describe(control):
    chain = " < ".join(f"{role} {name!r}" if name else role
                       for role, name in ancestors(control.element))
    return f"{control.element.get_role_name()} {control.name!r} < {chain}"


def walk_tab(listener, tab):
    """From the row of tabs on `tab`, Tab through its controls back to the row. Answers whether
    every stop could be spoken."""
    passed = True
    for _ in range(STOPS_PER_TAB):
        before = len(listener.heard)
        keys("Tab")
        control = wait_for(lambda: len(listener.heard) > before and listener.keyboard(),
                           f"Tab moving the keyboard on {tab}")
        if control.element.get_role_name() == "page tab list":
            return passed
        found = faults(control)
        print(f"{'FAIL' if found else 'PASS'} {tab}: {describe(control)}"
              + "".join(f"\n  {fault}" for fault in found))
        passed = passed and not found
    raise Failure(f"Tab never back at the row of tabs on {tab}")


def run(program, listener, home):
    wait_for(listener.keyboard, "the program's main window with the keyboard")
    keys("ctrl+comma")
    wait_for(lambda: listener.keyboard_on(TABS[0], SETTINGS), "the keyboard on Settings' tabs")
    passed = True
    for number, tab in enumerate(TABS):
        if number:
            # One press, then the keyboard is on the next tab.
            listener.press_until(tab, SETTINGS, "ctrl+Tab", limit=2)
        passed = walk_tab(listener, tab) and passed
    return passed


if __name__ == "__main__":
    run_test(run, arguments=("-TallyroExample", "YES"))
