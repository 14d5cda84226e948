#pragma once

#include <QString>

namespace tallyro::ui {

// A file or folder name, or a path, as text that stays on one line: file names may hold any
// character but "/" and NUL, and a newline or tab in one must not break or shift the line it
// is drawn on. Each control character becomes its visible picture (U+2424 for a newline and
// the other line and paragraph breaks, U+2400 + code for the other C0 controls, U+2421 for
// DEL); everything else is kept. Only for showing and speaking a name: stored names stay as
// they are.
QString oneLineName(const QString &name);

} // namespace tallyro::ui
