/*
 * Builds histories for tests the way the application does: it adds locations, runs real checks
 * that start and finish at chosen instants, and loads snapshots through the reader connection.
 * Times are given as local days and hours in the system zone and stored in UTC. The same zone is
 * passed to each check and snapshot, so days line up throughout.
 */
#pragma once

#include "HistoryStoreFixture.h"
#include "WalkTestTree.h"

#include "history/CheckCommit.h"
#include "history/HistoryStore.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <memory>
#include <optional>

namespace tallyro::history {

// A history made the way the application makes it: locations on real trees, checked at
// chosen instants. The zone is the tests' own (America/New_York).
class RecordedHistoryFixture : public HistoryStoreFixture {
protected:
    const QTimeZone zone = QTimeZone::systemTimeZone();

    QDateTime at(LocalDay day, int hour, int minute = 0) const
    {
        const QDate date(static_cast<int>(day.year), static_cast<int>(day.month),
                         static_cast<int>(day.day));
        // Local wall time in the zone, converted to UTC for the store.
        return QDateTime(date, QTime(hour, minute), zone).toUTC();
    }

    LocationRecord addLocation(const QString &id, const QString &scanPath,
                               LocationKind kind = LocationKind::folder,
                               const QString &volumeID = QStringLiteral("volume-1"),
                               const QDateTime &addedAt = QDateTime::fromSecsSinceEpoch(0))
    {
        LocationRecord location;
        location.id = LocationID{id};
        location.name = id;
        location.path = scanPath;
        location.scanPath = scanPath;
        location.kind = kind;
        location.volumeID = volumeID;
        location.volumeName = volumeID;
        location.addedAt = addedAt;
        // Waits so the location exists before any check is run on it.
        store->addLocation(location).waitForFinished();
        return location;
    }

    // One check that starts and finishes at the instant.
    CheckCommit check(const LocationRecord &location, const QDateTime &finishedAt,
                      std::optional<VolumeReading> reading = std::nullopt)
    {
        // Default scan rules and a progress receiver that ignores reports. The capacity reader
        // returns the given reading each time it is asked.
        return store
            ->recordCheck(location, ScanRules(), std::make_shared<CancellationFlag>(), zone,
                          [finishedAt] { return finishedAt; }, [reading] { return reading; },
                          [](const ScanProgress &) {})
            .result();
    }

    // Loads the given number of days ending at today, by default the store's full history length.
    HistorySnapshot snapshot(LocalDay today, std::int64_t days = HistoryStore::historyDays)
    {
        return onReader([&](SQLiteConnection &connection) {
            return HistoryStore::loadSnapshot(connection, today, days, zone);
        });
    }
};

} // namespace tallyro::history
