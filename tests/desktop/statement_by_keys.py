"""A statement exported by keys alone, from the alert that asks before the export on."""

import os

from accessible_program import keys, type_keys, wait_for


def save_statement(listener, folder, name):
    """With the keyboard on the asking alert's Export…: Return, `name` typed into the save
    dialog's file name field with its `folder`, Return, and once the statement is saved, Return
    on the alert that says it is ready."""
    keys("Return")
    wait_for(lambda: (control := listener.keyboard()) and control.window_role == "dialog"
             and control.name.startswith("File name"), "the keyboard on the file name")
    type_keys(os.path.join(folder, name))
    keys("Return")
    wait_for(lambda: os.path.exists(os.path.join(folder, name + ".csv")), f"{name}.csv saved")
    wait_for(lambda: (control := listener.keyboard()) and control.name == "OK",
             "the keyboard on the ready alert's OK")
    keys("Return")
