#pragma once

#include "history/FileName.h"

#include <QByteArrayView>
#include <QString>

namespace tallyro::ui {

// A file or folder name, or a path, as text that stays on one line and shows what it holds:
// file names may hold any character but "/" and NUL, and a newline or tab in one must not
// break or shift the line it is drawn on, nor a bidirectional control reorder it (a name
// "photo<RLO>gpj.exe" would otherwise read "photoexe.jpg"). Each control character becomes its
// visible picture (U+2424 for a newline and the other line and paragraph breaks, U+2400 + code
// for the other C0 controls, U+2421 for DEL); each bidirectional control its short name in
// angle brackets ("⟨RLO⟩", "⟨LRM⟩", "⟨FSI⟩"); everything else is kept. Only for showing and
// speaking a name: stored names stay as they are.
QString oneLineName(const QString &name);

// A name kept as its bytes, shown as above. Bytes that are not UTF-8 are written "\xFF", so two
// names that differ only there never look alike; such a name, and one holding "\x" itself, shows
// each of its backslashes doubled, so no name can pass for one of them.
QString oneLineNameOfBytes(QByteArrayView bytes);
QString oneLineName(const history::FileName &name);
// A folder name, or a path of them, in the text that keeps its bytes (textKeepingBytes).
QString oneLineFolderName(const QString &name);

} // namespace tallyro::ui
