// The 90-day snapshot every page reads, built from one consistent state of the file.
#include "history/HistoryStore.h"

#include "history/ImmediateTransaction.h"
#include "history/SaturatingArithmetic.h"
#include "history/SQLiteStatement.h"

#include <algorithm>

namespace tallyro::history {

namespace {

// Files and Trash of the latest starting-point or check run of a drive location.
struct AllocatedSpace {
    std::int64_t files = 0;
    std::int64_t trash = 0;
};

SQLiteStatement prepared(SQLiteConnection &connection, const QString &sql,
                         const SQLiteParameters &parameters = {})
{
    SQLiteStatement statement = connection.prepare(sql);
    statement.bind(parameters);
    return statement;
}

// Steps the statement and hands each row with a readable day to fold(location, day).
template<typename Fold>
void foldDayRows(SQLiteStatement &statement, Fold fold)
{
    while (statement.step()) {
        const std::optional<LocalDay> day = LocalDay::fromStoredText(statement.text(1));
        if (day)
            fold(LocationID{statement.text(0)}, *day);
    }
}

void readDayTotals(SQLiteConnection &connection, const QString &startKey,
                   HistorySnapshot &snapshot)
{
    SQLiteStatement rows = prepared(
        connection,
        QStringLiteral("SELECT location_id, local_day, added, freed, count FROM daily_totals "
                       "WHERE local_day >= ?"),
        {startKey});
    foldDayRows(rows, [&](const LocationID &location, LocalDay day) {
        snapshot.dayTotals[location][day] =
            ChangeTotals{rows.integer(2), rows.integer(3), rows.integer(4)};
    });
}

void readCheckedDays(SQLiteConnection &connection, const QString &startKey,
                     HistorySnapshot &snapshot)
{
    SQLiteStatement rows =
        prepared(connection,
                 QStringLiteral("SELECT location_id, local_day, MAX(partial) FROM scan_runs\n"
                                "WHERE outcome IN ('baseline', 'check') AND local_day >= ?\n"
                                "GROUP BY location_id, local_day"),
                 {startKey});
    foldDayRows(rows, [&](const LocationID &location, LocalDay day) {
        snapshot.checkedDays[location].insert(day);
        if (rows.integer(2) != 0)
            snapshot.partialDays[location].insert(day);
    });
}

// Every stored day: retention keeps one row before the window so the series has a size
// to carry into the window's first days.
void readTrackedTotals(SQLiteConnection &connection, HistorySnapshot &snapshot)
{
    SQLiteStatement rows = prepared(
        connection, QStringLiteral("SELECT location_id, local_day, bytes FROM tracked_totals"));
    foldDayRows(rows, [&](const LocationID &location, LocalDay day) {
        snapshot.trackedTotals[location][day] = rows.integer(2);
    });
}

// The latest capacity reading of each drive at each mount path it was read at.
std::vector<VolumeReading> latestReadings(SQLiteConnection &connection)
{
    SQLiteStatement rows = prepared(
        connection,
        QStringLiteral(
            "SELECT c.volume_id, c.name, c.mount_path, c.total, c.free, "
            "COALESCE(c.available, c.free),\n"
            "       c.volume_used, c.snapshots, c.is_internal, c.read_at, c.file_system_name\n"
            "FROM capacity_samples c\n"
            "JOIN (SELECT volume_id, mount_path, MAX(read_at) AS latest FROM capacity_samples\n"
            "      GROUP BY volume_id, mount_path) m\n"
            "  ON m.volume_id = c.volume_id AND m.mount_path = c.mount_path "
            "AND m.latest = c.read_at"));
    std::vector<VolumeReading> readings;
    while (rows.step()) {
        VolumeReading reading;
        reading.id = rows.text(0);
        reading.name = rows.text(1);
        reading.mountPath = rows.text(2);
        reading.totalBytes = rows.integer(3);
        reading.freeBytes = rows.integer(4);
        reading.availableBytes = rows.integer(5);
        reading.volumeUsedBytes = rows.optionalInteger(6);
        reading.snapshotCount = rows.optionalInteger(7);
        reading.isInternal = rows.boolean(8);
        reading.readAt = rows.instant(9);
        if (!rows.isNull(10))
            reading.fileSystemName = rows.text(10);
        readings.push_back(std::move(reading));
    }
    return readings;
}

// Only a location's latest run counts: when it has no allocated bytes (written before
// they were recorded) the location gets nothing, not an older run's figures.
std::map<LocationID, AllocatedSpace> readAllocatedSpace(SQLiteConnection &connection)
{
    SQLiteStatement rows = prepared(
        connection,
        QStringLiteral(
            "SELECT r.location_id, r.allocated_bytes, r.trash_bytes FROM scan_runs r\n"
            "JOIN (SELECT location_id, MAX(id) AS latest FROM scan_runs\n"
            "      WHERE outcome IN ('baseline', 'check') GROUP BY location_id) m "
            "ON m.latest = r.id\n"
            "WHERE r.allocated_bytes IS NOT NULL"));
    std::map<LocationID, AllocatedSpace> space;
    while (rows.step()) {
        const std::int64_t trash = rows.integer(2);
        space[LocationID{rows.text(0)}] = {rows.integer(1) - trash, trash};
    }
    return space;
}

// Subvolumes of one btrfs share its space, and no two locations record the same file: what
// the other locations on the file system allocated at their last checks lies outside this
// subvolume's walk, in other subvolumes (included whole, or a folder of one, such as a
// nested subvolume the walk stops at). It is theirs, not this one's.
std::int64_t otherSubvolumesBytes(const LocationRecord &record,
                                  const std::vector<LocationRecord> &records,
                                  const std::map<LocationID, AllocatedSpace> &space)
{
    std::int64_t bytes = 0;
    if (!record.subvolume)
        return bytes;
    for (const LocationRecord &other : records) {
        const auto found = space.find(other.id);
        if (other.id != record.id && !other.removedAt && other.volumeID == record.volumeID
            && found != space.end())
            bytes = saturatingAdd(bytes, saturatingAdd(found->second.files, found->second.trash));
    }
    return bytes;
}

// Subvolumes of one btrfs share its identifier: a whole drive takes the reading made where
// it is mounted, and the drive's latest reading only when there is none from there. The
// file system's used space less the other subvolumes' is this volume's own.
void makeBreakdowns(const std::vector<LocationRecord> &records,
                    const std::map<LocationID, AllocatedSpace> &space,
                    HistorySnapshot &snapshot)
{
    const std::vector<VolumeReading> &readings = snapshot.volumes;
    for (const LocationRecord &record : records) {
        const auto found = space.find(record.id);
        if (record.removedAt || record.kind != LocationKind::volume || found == space.end())
            continue;
        const auto atPlace =
            std::find_if(readings.begin(), readings.end(), [&](const VolumeReading &volume) {
                return volume.id == record.volumeID && volume.mountPath == record.path;
            });
        const VolumeReading *reading =
            atPlace != readings.end() ? &*atPlace : snapshot.latestReading(record.volumeID);
        if (!reading)
            continue;
        VolumeReading own = *reading;
        if (const std::int64_t others = otherSubvolumesBytes(record, records, space); others > 0)
            own.volumeUsedBytes = saturatingSubtract(own.usedBytes(), others);
        snapshot.breakdowns[{record.volumeID, record.path}] = UsedSpaceBreakdown::fromReading(
            own, found->second.files, found->second.trash);
    }
}

void readEstimates(SQLiteConnection &connection, const QString &startKey,
                   HistorySnapshot &snapshot)
{
    SQLiteStatement rows = prepared(
        connection,
        QStringLiteral("SELECT location_id, local_day, SUM(bytes), SUM(file_count) "
                       "FROM estimates\n"
                       "WHERE local_day >= ? GROUP BY location_id, local_day"),
        {startKey});
    foldDayRows(rows, [&](const LocationID &location, LocalDay day) {
        snapshot.estimates[location][day] = EstimateTotals{rows.integer(2), rows.integer(3)};
    });
}

TrackedLocation trackedLocation(const LocationRecord &record, const QTimeZone &zone)
{
    TrackedLocation location;
    location.id = record.id;
    location.name = record.name;
    location.path = record.path;
    location.kind = record.kind;
    location.volumeID = record.volumeID;
    location.status = record.status;
    location.trackedBytes = record.trackedBytes;
    location.lastCheck = record.lastCheckAt;
    if (record.baselineAt)
        location.trackingStart = LocalDay::fromDate(*record.baselineAt, zone);
    if (record.removedAt)
        location.trackingEnd = LocalDay::fromDate(*record.removedAt, zone);
    return location;
}

} // namespace

HistorySnapshot HistoryStore::loadSnapshot(SQLiteConnection &connection, LocalDay today,
                                           std::int64_t days, const QTimeZone &zone)
{
    const QString startKey = today.addingDays(-(days - 1), zone).description();
    // One read transaction: a check committed while the snapshot is read shows in all of
    // it or in none of it.
    return inTransaction(connection, QStringLiteral("BEGIN"), [&] {
        HistorySnapshot snapshot;
        snapshot.isExample = false;
        snapshot.today = today;
        snapshot.retentionDays = days;
        const std::vector<LocationRecord> records = loadLocations(connection);
        readDayTotals(connection, startKey, snapshot);
        readCheckedDays(connection, startKey, snapshot);
        readTrackedTotals(connection, snapshot);
        snapshot.volumes = latestReadings(connection);
        makeBreakdowns(records, readAllocatedSpace(connection), snapshot);
        readEstimates(connection, startKey, snapshot);
        for (const LocationRecord &record : records)
            snapshot.locations.push_back(trackedLocation(record, zone));
        return snapshot;
    });
}

} // namespace tallyro::history
