#pragma once

#include "checking/ProtectedFolder.h"
#include "history/LocationRecord.h"
#include "platform/Volumes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tallyro::checking {

// Linux has no privacy controls that ask the user before a program reads a folder or a
// removable drive: no folder is protected. Callers name no protected places and show no
// access prompt unless this is true.
inline constexpr bool systemProtectsFolders = false;

// Whether Tallyro holds full disk access: granted, denied, or absent when it can't be told.
// Linux has no such grant, so the answer is always absent.
std::optional<bool> fullDiskAccessStatus();

// The ten protected home folders, in the order they are named.
const std::vector<ProtectedFolder> &protectedFolders();

// True when one path is the other or lies inside it; case is ignored.
bool pathsOverlap(const QString &first, const QString &second);

// The names of the protected places the records touch: the protected folders in table
// order, then "files on “name”" for each whole drive (other than "/") the test picks.
QStringList protectedFolderNames(const std::vector<history::LocationRecord> &records,
                                 const QString &home,
                                 const std::function<bool(const history::LocationRecord &)> &test);

// True when the volume under the record's scan path is removable or not internal.
// Blocks on file-system calls; keep it off the GUI thread.
bool volumeFlags(const history::LocationRecord &record,
                 const platform::Volumes &volumes = platform::Volumes::system());

// "macOS will ask before Tallyro can read your Desktop and Documents. Choose Allow ..."
QString accessPromptText(const QStringList &names);

} // namespace tallyro::checking
