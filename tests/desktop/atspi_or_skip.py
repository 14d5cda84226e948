"""Imported first by every desktop test: where Python's accessibility library is missing, the
test ends at once as skipped (exit code 77), saying what to install."""

import sys

SKIPPED = 77

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi  # noqa: F401
except (ImportError, ValueError) as missing:
    print(f"SKIPPED: Python's accessibility library is missing ({missing}); "
          "scripts/setup.sh installs it")
    sys.exit(SKIPPED)
