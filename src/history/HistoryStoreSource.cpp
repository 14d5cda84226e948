// The store's answers to the history source: each copies its arguments and runs its
// query on the reader queue, so pages never wait behind a check on the writer.
#include "history/HistoryStore.h"

#include "platform/SystemTimeZone.h"

namespace tallyro::history {

bool HistoryStore::isExample() const
{
    return false;
}

QFuture<HistorySnapshot> HistoryStore::snapshot(LocalDay today)
{
    // The zone is taken now, so a zone change during the read does not reach it.
    return m_reader->perform([today, zone = platform::SystemTimeZone::current()](
                                 SQLiteConnection &connection) {
        return loadSnapshot(connection, today, historyDays, zone);
    });
}

QFuture<std::vector<FileChange>> HistoryStore::changes(LocalDay day,
                                                      std::optional<LocationID> location)
{
    return m_reader->perform([day, location](SQLiteConnection &connection) {
        return loadChanges(connection, day, location);
    });
}

QFuture<std::vector<FolderSummary>>
HistoryStore::periodContributors(DayRange days, std::optional<LocationID> location, int limit)
{
    return m_reader->perform([days, location, limit](SQLiteConnection &connection) {
        return loadPeriodContributors(connection, days, location, limit);
    });
}

QFuture<std::vector<FileChange>>
HistoryStore::estimatedChanges(DayRange days, std::optional<LocationID> location)
{
    return m_reader->perform([days, location](SQLiteConnection &connection) {
        return loadEstimatedChanges(connection, days, location);
    });
}

QFuture<std::vector<FolderSummary>>
HistoryStore::estimateFolders(std::optional<LocationID> location, LocalDay firstDay, int limit)
{
    return m_reader->perform([location, firstDay, limit](SQLiteConnection &connection) {
        return loadEstimateFolders(connection, firstDay, location, limit);
    });
}

} // namespace tallyro::history
