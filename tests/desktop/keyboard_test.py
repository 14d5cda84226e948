"""What each desktop keyboard test does around its own steps: a desktop of its own, a home
folder, a screen reader's listener, and the program started there and stopped again."""

import os
import sys
import tempfile

from accessible_program import Failure, GLib, Program, ScreenReaderListener
from atspi_or_skip import SKIPPED
from desktop_session import SCREEN, DesktopSession, Unavailable


def run_test(steps, folders=(), arguments=(), environment=None, screen=SCREEN,
             reader_at_start=True):
    """Runs `steps(program, listener, home)` with the program named on the command line, in a
    home that holds `folders`, with `environment` added to its own, on an X screen of `screen`,
    and exits: 0 when the steps passed and the program still ran, 1 otherwise, 77 (skipped)
    when the desktop can't start here. Without `reader_at_start`, the desktop says no
    assistive technology runs until the steps say otherwise."""
    try:
        passed = _run(os.path.abspath(sys.argv[1]), steps, folders, arguments,
                      environment or {}, screen, reader_at_start)
    except Unavailable as unavailable:
        print(f"SKIPPED: no desktop to test on: {unavailable}")
        sys.exit(SKIPPED)
    sys.exit(0 if passed else 1)


def _run(program_path, steps, folders, arguments, environment, screen, reader_at_start):
    with DesktopSession(screen, reader_at_start) as desktop, \
            tempfile.TemporaryDirectory(prefix="home.") as home:
        for name in folders:
            os.mkdir(os.path.join(home, name))
        # This process hears the program's events on that desktop.
        os.environ.update(desktop.env)
        listener = ScreenReaderListener()
        program_environment = desktop.environment() | {
            "HOME": home, "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "xcb", "QT_ACCESSIBILITY": "1"}
        if reader_at_start:
            program_environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        program = Program([program_path, "-TallyroDataDirectory", os.path.join(home, "history"),
                           *arguments], program_environment | environment)
        try:
            passed = steps(program, listener, home)
        except Failure as failure:
            print(f"FAIL {failure}")
            passed = False
        ended = program.stop()
        if ended is not None:
            print(f"FAIL the program ended by itself with {ended}")
        return passed and ended is None


def steps_pass(steps, listener):
    """Runs each of `steps` in turn; False, saying where the keyboard was, at the first that
    fails."""
    for step in steps:
        try:
            step()
        except (Failure, GLib.Error) as failure:
            print(f"FAIL {failure}\n  the keyboard on: {listener.keyboard()}")
            return False
    return True
