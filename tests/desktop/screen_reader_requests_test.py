#!/usr/bin/python3
"""What a screen reader asks while it reads, in the running program, under a window manager.
The caret moves by word and character through the Activity search field and the save dialog's
file name field while a reader asks, at each move as a screen reader does, for the word at the
caret's new place and at its old one: the words it hears are the ones there and the window keeps
answering. Then requests about
places that aren't there: a range far past the search field's text, every offset of the Date
field by every unit, rows past the end of a picker's list and of the save dialog's file list,
and a point in window coordinates on the save dialog's field once the dialog is hidden. The
program answers each and keeps running.

    tests/desktop/screen_reader_requests_test.py PROGRAM

Prints each step and exits 0 when all passed, 77 (skipped) when the desktop can't start here.
"""

import sys
import warnings

sys.dont_write_bytecode = True
# The text around an offset is asked as screen readers ask it, by the older of the bus's two
# ways: Qt answers no other.
warnings.filterwarnings("ignore", category=DeprecationWarning)

MAIN_WINDOW = "Tallyro"
SEARCH_FIELD = "Search files or folders"
# Far past any text, as a reader asks for "to the end".
FAR_PAST = 2147483647

import atspi_or_skip  # noqa: F401  (first: the test is skipped without the library)
from gi.repository import Atspi, GLib
from accessible_program import (Failure, keys, table_by_shift_tab, table_with_keyboard,
                                type_keys, wait_for)
from keyboard_test import run_test, steps_pass

# In the search field: each text typed, then each key, the caret's place after it and the word
# a reader says there.
SEARCH_MOVES = {
    "music files": (("ctrl+Left", 6, "files"), ("ctrl+Left", 0, "music "), ("End", 11, "files"),
                    ("Home", 0, "music "), ("ctrl+Right", 6, "files"),
                    ("ctrl+Right", 11, "files")),
    "/music": (("Home", 0, "/"), ("Right", 1, "music"), ("ctrl+Right", 6, "music")),
    "~/Music": (("Home", 0, "~/"), ("End", 7, "Music")),
}

WORD_START = Atspi.TextBoundaryType.WORD_START
BOUNDARIES = (Atspi.TextBoundaryType.CHAR, WORD_START, Atspi.TextBoundaryType.WORD_END,
              Atspi.TextBoundaryType.SENTENCE_START, Atspi.TextBoundaryType.SENTENCE_END,
              Atspi.TextBoundaryType.LINE_START, Atspi.TextBoundaryType.LINE_END)


class WordReader:
    """At each move of a caret, asks for the word at its new place and at its old one, as a
    screen reader does, and notes what it would say: the word at the new place."""

    def __init__(self):
        self.heard = []
        self.unanswered = []
        self._old = 0
        self._listener = Atspi.EventListener.new(self._hear)
        self._listener.register("object:text-caret-moved")

    def _hear(self, event):
        offset = event.detail1
        try:
            word = Atspi.Text.get_text_at_offset(event.source, offset, WORD_START).content
            Atspi.Text.get_text_at_offset(event.source, self._old, WORD_START)
            self.heard.append((offset, word))
        except GLib.Error as error:
            self.unanswered.append(f"the word at {offset}: {error.message}")
        self._old = offset

    def hears(self, offset, word):
        return (offset, word) in self.heard


def text_of(field):
    return Atspi.Text.get_text(field, 0, -1)


def answers(field, text, what):
    """Waits until the field's text is `text`, as a window that still answers tells it."""
    wait_for(lambda: text_of(field) == text, f"the window answering after {what}")


def moves_by_word(reader, field, moves):
    """Types each text of `moves` into `field`, then presses each key: the caret's place after
    it and the word a reader says there are the ones given."""
    for text, steps in moves.items():
        keys("ctrl+a")
        type_keys(text)
        answers(field, text, f"typing {text}")
        for key, offset, word in steps:
            del reader.heard[:]
            keys(key)
            wait_for(lambda: reader.hears(offset, word) or reader.unanswered,
                     f"{key} in {text!r} read as {word!r} at {offset}")
            if reader.unanswered:
                raise Failure(f"{key} in {text!r}: {reader.unanswered}")
            answers(field, text, f"{key} in {text!r}")
        print(f"PASS moving through {text!r}: {[step[2] for step in steps]}")


def asks_past_the_text(field):
    text = text_of(field)
    whole = Atspi.Text.get_range_extents(field, 0, len(text), Atspi.CoordType.SCREEN)
    far = Atspi.Text.get_range_extents(field, 0, FAR_PAST, Atspi.CoordType.SCREEN)
    if (far.x, far.y, far.width, far.height) != (whole.x, whole.y, whole.width, whole.height):
        raise Failure("the extents to far past the text differ from the whole text's")
    answers(field, text, "a range far past the text")
    print("PASS a range far past the search field's text")


def reads_every_offset(control, what):
    text = text_of(control)
    for offset in range(len(text) + 1):
        for boundary in BOUNDARIES:
            for ask in (Atspi.Text.get_text_at_offset, Atspi.Text.get_text_before_offset,
                        Atspi.Text.get_text_after_offset):
                unit = ask(control, offset, boundary)
                if text[unit.start_offset:unit.end_offset] != unit.content:
                    raise Failure(f"{what} at {offset}: {unit.content!r} is not where it says")
    print(f"PASS every offset of {what} ({text!r}) by every unit")


def date_field(listener):
    listener.move_to("Date", MAIN_WINDOW, "Tab")
    reads_every_offset(listener.keyboard().element, "the Date field")


def asks_past_the_rows(table, what):
    rows = Atspi.Table.get_n_rows(table)
    for row, column in ((-1, 0), (rows, 0), (0, -1)):
        Atspi.Table.get_row_extent_at(table, row, column)
        Atspi.Table.get_column_extent_at(table, row, column)
        if Atspi.Table.is_selected(table, row, column):
            raise Failure(f"{what}: the cell at {row}, {column} that isn't there is selected")
    for index in (-1, rows * max(Atspi.Table.get_n_columns(table), 1)):
        if Atspi.Table.get_row_column_extents_at_index(table, index)[0]:
            raise Failure(f"{what}: a cell found at index {index}")
    wait_for(lambda: Atspi.Table.get_n_rows(table) == rows, f"{what} answering again")
    print(f"PASS rows past the end of {what} ({rows} rows)")


def picker_list(listener):
    listener.move_to("Direction", MAIN_WINDOW, "shift+Tab")
    keys("alt+Down")
    table = wait_for(lambda: table_with_keyboard(listener), "the Direction picker's list")
    asks_past_the_rows(table, "the Direction picker's list")
    keys("Escape")
    wait_for(lambda: listener.keyboard_on("Direction", MAIN_WINDOW),
             "the keyboard back on Direction")


def save_dialog(listener, reader):
    keys("ctrl+shift+e")
    wait_for(lambda: (control := listener.keyboard()) and control.name == "Export…",
             "the alert before the save dialog")
    keys("Return")
    field = wait_for(lambda: (control := listener.keyboard()) and control.window_role == "dialog"
                     and control.name.startswith("File name") and control.element,
                     "the save dialog's file name field")
    moves_by_word(reader, field, {"~/x": (("ctrl+Left", 2, "x"), ("Home", 0, "~/"))})
    table = table_by_shift_tab(listener, "the save dialog's file list")
    asks_past_the_rows(table, "the save dialog's file list")
    keys("Escape")
    wait_for(lambda: (control := listener.keyboard()) and control.window == MAIN_WINDOW,
             "the save dialog closed")
    Atspi.Text.get_offset_at_point(field, 10, 10, Atspi.CoordType.WINDOW)
    Atspi.Text.get_range_extents(field, 0, FAR_PAST, Atspi.CoordType.WINDOW)
    print("PASS a point and a range on the hidden save dialog's field")


def run(program, listener, home):
    reader = WordReader()
    wait_for(lambda: (control := listener.keyboard()) and control.window == MAIN_WINDOW,
             "the program's window with the keyboard")
    keys("ctrl+2", "ctrl+f")
    field = wait_for(lambda: listener.keyboard_on(SEARCH_FIELD, MAIN_WINDOW)
                     and listener.keyboard().element, "the keyboard in the search field")
    steps = (lambda: moves_by_word(reader, field, SEARCH_MOVES),
             lambda: asks_past_the_text(field), lambda: date_field(listener),
             lambda: picker_list(listener), lambda: save_dialog(listener, reader))
    return steps_pass(steps, listener)


if __name__ == "__main__":
    run_test(run, arguments=("-TallyroExample", "YES"))
