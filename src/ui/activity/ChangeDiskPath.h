#pragma once

#include "history/FileChange.h"
#include "history/HistorySnapshot.h"

#include <QByteArray>

#include <optional>

namespace tallyro::ui {

// Where a change's file lies on disk, or for a roll-up its folder, as the bytes the file
// system knows it by (a name that is not UTF-8 is shown with replacement characters, but
// found only by its stored bytes). Absent when the change's location is gone.
std::optional<QByteArray> changeDiskPath(const history::FileChange &change,
                                         const history::HistorySnapshot &history, bool isRollUp);

} // namespace tallyro::ui
