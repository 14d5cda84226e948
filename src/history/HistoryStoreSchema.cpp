#include "history/HistoryStore.h"

#include "history/ImmediateTransaction.h"
#include "history/MigrationBackup.h"

#include <QDateTime>

#include <algorithm>

namespace tallyro::history {

namespace {

// Each step brings the schema from the version before it to its own version. They are
// kept as they first shipped: a new file runs them all, so every history ends up with
// the same layout and column order.
const char *const versionOneScript = R"sql(
CREATE TABLE locations (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    path TEXT NOT NULL,
    scan_path TEXT NOT NULL,
    kind TEXT NOT NULL,
    volume_id TEXT NOT NULL,
    volume_name TEXT NOT NULL,
    case_sensitive INTEGER NOT NULL,
    bookmark BLOB,
    added_at REAL NOT NULL,
    removed_at REAL,
    baseline_at REAL,
    last_check_at REAL,
    tracked_bytes INTEGER NOT NULL DEFAULT 0,
    status TEXT NOT NULL DEFAULT 'active'
);
CREATE TABLE inventory (
    location_id TEXT NOT NULL,
    rel_path TEXT NOT NULL,
    size INTEGER NOT NULL,
    PRIMARY KEY (location_id, rel_path)
) WITHOUT ROWID;
CREATE TABLE scan_runs (
    id INTEGER PRIMARY KEY,
    location_id TEXT NOT NULL,
    started_at REAL NOT NULL,
    finished_at REAL NOT NULL,
    local_day TEXT NOT NULL,
    outcome TEXT NOT NULL,
    partial INTEGER NOT NULL,
    files_seen INTEGER NOT NULL,
    tracked_bytes INTEGER NOT NULL,
    unreadable_folders INTEGER NOT NULL,
    cloud_only_bytes INTEGER NOT NULL
);
CREATE INDEX scan_runs_by_day ON scan_runs (local_day, location_id);
CREATE TABLE unreadable_folders (
    location_id TEXT NOT NULL,
    rel_path TEXT NOT NULL,
    is_permission INTEGER NOT NULL,
    PRIMARY KEY (location_id, rel_path)
) WITHOUT ROWID;
CREATE TABLE observations (
    id INTEGER PRIMARY KEY,
    location_id TEXT NOT NULL,
    folder TEXT NOT NULL,
    name TEXT NOT NULL,
    action TEXT NOT NULL,
    delta INTEGER NOT NULL,
    observed_at REAL NOT NULL,
    local_day TEXT NOT NULL,
    source TEXT NOT NULL,
    contributor TEXT NOT NULL,
    scan_id INTEGER NOT NULL
);
CREATE INDEX observations_by_day ON observations (local_day, location_id, contributor, delta);
CREATE TABLE daily_totals (
    location_id TEXT NOT NULL,
    local_day TEXT NOT NULL,
    added INTEGER NOT NULL,
    freed INTEGER NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (location_id, local_day)
) WITHOUT ROWID;
CREATE TABLE tracked_totals (
    location_id TEXT NOT NULL,
    local_day TEXT NOT NULL,
    bytes INTEGER NOT NULL,
    PRIMARY KEY (location_id, local_day)
) WITHOUT ROWID;
CREATE TABLE capacity_samples (
    volume_id TEXT NOT NULL,
    name TEXT NOT NULL,
    mount_path TEXT NOT NULL,
    is_internal INTEGER NOT NULL,
    read_at REAL NOT NULL,
    local_day TEXT NOT NULL,
    total INTEGER NOT NULL,
    available INTEGER NOT NULL
);
CREATE INDEX capacity_by_volume ON capacity_samples (volume_id, read_at);
)sql";

const char *const versionTwoScript = R"sql(
CREATE TABLE exported_files (
    path TEXT PRIMARY KEY,
    exported_at REAL NOT NULL
) WITHOUT ROWID;
)sql";

// The stored 0 and 1 keep their meaning; 2 (contents only in the cloud) is new.
const char *const versionThreeScript =
    "ALTER TABLE unreadable_folders RENAME COLUMN is_permission TO reason;";

const char *const versionFourScript = R"sql(
CREATE TABLE estimates (
    id INTEGER PRIMARY KEY,
    location_id TEXT NOT NULL,
    local_day TEXT NOT NULL,
    folder TEXT NOT NULL,
    name TEXT NOT NULL,
    bytes INTEGER NOT NULL,
    file_count INTEGER NOT NULL,
    contributor TEXT NOT NULL,
    made_at REAL NOT NULL
);
CREATE INDEX estimates_by_day ON estimates (local_day, location_id);
ALTER TABLE locations ADD COLUMN estimated_at REAL;
)sql";

// Older capacity rows keep their figure in `free` and NULL in the new columns.
const char *const versionFiveScript = R"sql(
ALTER TABLE capacity_samples RENAME COLUMN available TO free;
ALTER TABLE capacity_samples ADD COLUMN available INTEGER;
ALTER TABLE capacity_samples ADD COLUMN volume_used INTEGER;
ALTER TABLE capacity_samples ADD COLUMN snapshots INTEGER;
ALTER TABLE scan_runs ADD COLUMN allocated_bytes INTEGER;
ALTER TABLE scan_runs ADD COLUMN trash_bytes INTEGER;
)sql";

const char *const versionSixScript = "ALTER TABLE locations ADD COLUMN subvolume TEXT;";

// Older capacity rows name no file system beside their volume.
const char *const versionSevenScript =
    "ALTER TABLE capacity_samples ADD COLUMN file_system_name TEXT;";

// Checked locations take their places in the order their latest checks were committed: run
// rows are numbered in that order (a number is given again only once every later row is
// gone). Those whose runs were all pruned checked before any run kept, so they come first,
// in the order of their check times.
const char *const versionEightScript = R"sql(
ALTER TABLE locations ADD COLUMN last_check_order INTEGER;
UPDATE locations SET last_check_order = ordered.position
FROM (SELECT checked.id, ROW_NUMBER() OVER (ORDER BY
          (SELECT MAX(runs.id) FROM scan_runs runs WHERE runs.location_id = checked.id
               AND runs.outcome IN ('baseline', 'check')),
          checked.last_check_at, checked.id) AS position
      FROM locations checked WHERE checked.last_check_at IS NOT NULL) AS ordered
WHERE locations.id = ordered.id;
)sql";

// Older statements are known by their path alone.
const char *const versionNineScript = R"sql(
ALTER TABLE exported_files ADD COLUMN volume_id TEXT;
ALTER TABLE exported_files ADD COLUMN drive_path TEXT;
)sql";

// A statement is known by its path and its place on its drive together: drives of one label
// mounted in turn at one path each keep their own. Statements without a place keep one row a
// path. Every row is kept.
const char *const versionTenScript = R"sql(
ALTER TABLE exported_files RENAME TO exported_files_by_path;
CREATE TABLE exported_files (
    path TEXT NOT NULL,
    exported_at REAL NOT NULL,
    volume_id TEXT,
    drive_path TEXT
);
INSERT INTO exported_files (path, exported_at, volume_id, drive_path)
    SELECT path, exported_at, volume_id, drive_path FROM exported_files_by_path;
DROP TABLE exported_files_by_path;
CREATE UNIQUE INDEX exported_files_by_place
    ON exported_files (path, ifnull(volume_id, ''), ifnull(drive_path, ''));
)sql";

const char *const migrationScripts[] = {
    versionOneScript,  versionTwoScript, versionThreeScript, versionFourScript,
    versionFiveScript, versionSixScript, versionSevenScript, versionEightScript,
    versionNineScript, versionTenScript,
};

} // namespace

QString HistoryStore::databaseFileName()
{
    return QStringLiteral("History.sqlite");
}

QString HistoryStore::backupFileName(const QDateTime &instant)
{
    QString time = instant.toUTC().toString(Qt::ISODate);
    time.replace(QLatin1Char(':'), QLatin1Char('-'));
    return MigrationBackup::namePrefix()
        + QStringLiteral("%1-%2.sqlite").arg(schemaVersion).arg(time);
}

bool HistoryStore::isStoreFile(const QString &name)
{
    return name.startsWith(databaseFileName()) || name.startsWith(MigrationBackup::namePrefix());
}

void HistoryStore::setUp(SQLiteConnection &connection, const QString &directory)
{
    // The version is read before anything is set, so that a newer file is left exactly
    // as it was, journal mode included.
    const std::int64_t storedVersion =
        connection.scalarInt64(QStringLiteral("PRAGMA user_version")).value_or(0);
    if (storedVersion > schemaVersion)
        throw StoreError::newerSchema(storedVersion);
    connection.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    connection.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    MigrationBackup::removeUnfinished(directory);
    if (storedVersion == schemaVersion)
        return;
    // A migration cut off after its copy was made rolled back: that copy is this history.
    if (storedVersion > 0 && !MigrationBackup::holdsCopyOf(connection, directory, storedVersion))
        MigrationBackup::write(connection, directory);
    inImmediateTransaction(connection, [&] { migrate(connection, storedVersion); });
}

void HistoryStore::migrate(SQLiteConnection &connection, std::int64_t storedVersion)
{
    // Anything below 1 is a file without tables.
    const std::int64_t firstStep = std::max<std::int64_t>(storedVersion, 0) + 1;
    for (std::int64_t version = firstStep; version <= schemaVersion; ++version)
        connection.exec(QString::fromUtf8(migrationScripts[version - 1]));
    connection.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion));
}

} // namespace tallyro::history
