#pragma once

#include <QString>

#include <system_error>

namespace tallyro::platform {

// Gives a file a new name in the same folder, never replacing a file that already has it
// (EEXIST then). Where the file system refuses rename flags (NFS, eCryptfs, many FUSE file
// systems) the new name is linked and the old one removed; where it refuses hard links too,
// the new name is first claimed by an empty file that the rename then replaces, so a
// program cut off in between leaves that empty file under the new name.
[[nodiscard]] std::error_code renameWithoutReplacing(const QString &from, const QString &to);

} // namespace tallyro::platform
