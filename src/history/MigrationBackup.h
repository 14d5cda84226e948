#pragma once

#include <QString>

#include <cstdint>

namespace tallyro::history {

class SQLiteConnection;

// The copy of an older history made beside it before it is migrated. A copy is written
// under a temporary name and takes its own name only once whole, so a copy under its own
// name is always complete; one cut off (the program killed, the drive full) keeps the
// temporary name until the next opening removes it.
namespace MigrationBackup {

// How every copy's name begins, whatever its version.
QString namePrefix();
// Removes copies whose writing was cut off, with their journals, and empty names claimed
// for a copy that never took them.
void removeUnfinished(const QString &directory);
// Whether the folder holds a whole copy of the connection's database as it is now, at
// storedVersion, made before a migration to the current version: one that was cut off
// left it. A copy of an earlier state of the file, or of another history, is not one.
bool holdsCopyOf(SQLiteConnection &connection, const QString &directory,
                 std::int64_t storedVersion);
// Writes a copy of the connection's database; throws SQLiteError or DataFolderError.
void write(SQLiteConnection &connection, const QString &directory);

} // namespace MigrationBackup

} // namespace tallyro::history
