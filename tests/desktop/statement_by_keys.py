"""A statement exported by keys alone, from the alert that asks before the export on."""

import os

from accessible_program import keys, type_keys, wait_for


def _nothing_to_check():
    pass


def choose_file(listener, path, on_dialog=_nothing_to_check):
    """With the keyboard on the asking alert's Export…: Return, then `path` typed into the save
    dialog's file name field, once `on_dialog` has checked the dialog, and Return."""
    keys("Return")
    wait_for(lambda: (control := listener.keyboard()) and control.window_role == "dialog"
             and control.name.startswith("File name"), "the keyboard on the file name")
    on_dialog()
    type_keys(path)
    keys("Return")


def save_statement(listener, folder, name, on_dialog=_nothing_to_check):
    """With the keyboard on the asking alert's Export…: Return, `name` typed into the save
    dialog's file name field with its `folder`, Return, and once the statement is saved, Return
    on the alert that says it is ready. `on_dialog` checks each of those two dialogs once the
    keyboard is on it."""
    choose_file(listener, os.path.join(folder, name), on_dialog)
    wait_for(lambda: os.path.exists(os.path.join(folder, name + ".csv")), f"{name}.csv saved")
    wait_for(lambda: (control := listener.keyboard()) and control.name == "OK",
             "the keyboard on the ready alert's OK")
    on_dialog()
    keys("Return")
