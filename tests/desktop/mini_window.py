"""The program's mini window as the desktop tests find it."""

import subprocess

from accessible_program import wait_for

# Its size: no other window of the program has it.
MINI_WINDOW_SIZE = "300x176"


def in_mini_window(control):
    """Whether `control` is one of the mini window's: no other window has controls of these
    names in the example."""
    return control is not None and control.name in ("Keep on top", "Open Tallyro")


def is_mini_window(window):
    """Whether the X window `window` is the mini window."""
    geometry = subprocess.run(["xdotool", "getwindowgeometry", window], capture_output=True,
                              text=True).stdout
    return f"Geometry: {MINI_WINDOW_SIZE}" in geometry


def mini_window_id(program):
    """The X window of the mini window, once it shows. Kept on top or not, it is made anew."""
    return wait_for(lambda: next(filter(is_mini_window, program.windows()), None),
                    "the mini window")
