#!/usr/bin/python3
"""The program's CPU time per key in the folder chooser's plain list, near the end of a folder
of --folders folders (20,000 by default), while a screen reader's listener hears each key: Up
and Down in turn, each waited for until heard, on a desktop of its own (tests/desktop).

    bench/chooser_key_cost.py PROGRAM [--folders N] [--keys K]

Prints the CPU time of the program per key, and exits 77 where the desktop can't start.
"""

import argparse
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "desktop"))

from accessible_program import Failure, keys, wait_for  # noqa: E402
from chooser_rows_test import MAIN_WINDOW, in_chooser, in_files, move_in_chooser  # noqa: E402
from keyboard_test import run_test  # noqa: E402


def cpu_seconds(pid):
    """User and system time of the process `pid`."""
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def quiet(pid):
    """Whether the process spent almost no CPU over half a second: its folder is read."""
    before = cpu_seconds(pid)
    time.sleep(0.5)
    return cpu_seconds(pid) - before < 0.02


def measure(program, listener, home, folders, presses):
    for index in range(folders):
        os.mkdir(os.path.join(home, f"Folder {index:06d}"))
    pid = program.pid()
    wait_for(lambda: (control := listener.keyboard()) and control.window == MAIN_WINDOW,
             "the program's window with the keyboard")
    listener.move_to("Continue to Folders", MAIN_WINDOW, "Tab")
    keys("space")
    listener.move_to("Choose Folder…", MAIN_WINDOW, "shift+Tab")
    keys("space")
    wait_for(lambda: in_chooser(listener.keyboard(), "Directory:"), "the chooser", 300)
    move_in_chooser(listener, "List View")
    keys("space")
    wait_for(lambda: quiet(pid), "the folder read", 600)
    for _ in range(20):
        control = listener.keyboard()
        if control is not None and (in_files(control) or in_chooser(control, "Files")):
            break
        before = len(listener.heard)
        keys("shift+Tab")
        wait_for(lambda: len(listener.heard) > before, "shift+Tab moving the keyboard")
    else:
        raise Failure(f"shift+Tab never reaching the Files list; on {listener.keyboard()}")
    # The last row by name is the program's own history folder.
    before = len(listener.heard)
    keys("End")
    wait_for(lambda: any(control.name == "history" for control in listener.heard[before:]),
             "End heard on the last row", 300)
    wait_for(lambda: quiet(pid), "the program quiet", 300)
    start = cpu_seconds(pid)
    for press in range(presses):
        before = len(listener.heard)
        keys("Up" if press % 2 == 0 else "Down")
        wait_for(lambda: len(listener.heard) > before, f"key {press} heard")
    spent = cpu_seconds(pid) - start
    print(f"{folders} folders: {spent * 1000 / presses:.1f} ms of the program's CPU per key")
    keys("Escape")
    return True


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--folders", type=int, default=20_000)
    parser.add_argument("--keys", type=int, default=40)
    options = parser.parse_args()
    sys.argv = [sys.argv[0], options.program]
    run_test(lambda program, listener, home:
             measure(program, listener, home, options.folders, options.keys))
