"""A folder chosen by keys alone in the program's folder chooser."""

from accessible_program import keys, type_keys, wait_for


def choose_by_typing(program, listener, folder):
    """Opens the chooser by Space, types `folder` and takes it by Return with its completions
    showing."""
    keys("space")
    wait_for(lambda: (control := listener.keyboard()) and control.name == "Directory:"
             and control.window_role == "dialog", "the keyboard on the chooser's folder field")
    type_keys(folder)
    wait_for(program.shows_popup, f"the completions of {folder}")
    keys("Return")
