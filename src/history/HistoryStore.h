#pragma once

#include "history/CancellationFlag.h"
#include "history/CheckCommit.h"
#include "history/DatabaseQueue.h"
#include "history/EstimateTotals.h"
#include "history/ExportedFile.h"
#include "history/HistorySource.h"
#include "history/LocalDay.h"
#include "history/LocationID.h"
#include "history/LocationRecord.h"
#include "history/LocationStatus.h"
#include "history/SQLiteStatement.h"
#include "platform/DrivePlace.h"
#include "platform/FutureException.h"
#include "history/ScanEntry.h"
#include "history/ScanProgress.h"
#include "history/ScanReport.h"
#include "history/ScanRules.h"
#include "history/UnreadableFolder.h"
#include "history/VolumeReading.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tallyro::history {

// The history database "History.sqlite" in the data folder, with one writer and one
// query-only reader connection, each on its own DatabaseQueue. Store operations are
// synchronous functions taking the connection of the queue they run on; their
// asynchronous forms submit them to that queue. The operations are defined by theme in
// the HistoryStore*.cpp files.
class HistoryStore : public HistorySource {
public:
    // An error of the store itself (SQLite's own errors arrive as SQLiteError).
    class StoreError : public platform::FutureException<StoreError> {
    public:
        enum class Case { newerSchema };

        static StoreError newerSchema(std::int64_t storedVersion);

        Case errorCase() const noexcept { return m_case; }
        std::int64_t storedVersion() const noexcept { return m_storedVersion; }
        QString description() const;

        const char *what() const noexcept override;

    private:
        StoreError(Case errorCase, std::int64_t storedVersion);

        Case m_case;
        std::int64_t m_storedVersion;
    };

    static constexpr std::int64_t schemaVersion = 10;
    static constexpr int exportedFilesLimit = 500;

    // Creates the folder with its parents, opens and sets up the file, then the reader.
    // The store's files are made private to the user first, and so is the folder when it
    // is created here or is the default data folder.
    // Blocks on both queues: call it from a background thread, never the GUI thread.
    // Throws DataFolderError, SQLiteError or StoreError.
    explicit HistoryStore(QString directory);
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    const QString &directory() const noexcept { return m_directory; }
    DatabaseQueue &writer() noexcept { return *m_writer; }
    DatabaseQueue &reader() noexcept { return *m_reader; }

    // Opening and schema (HistoryStoreSchema.cpp).
    static QString databaseFileName();
    // Journal mode, then the schema: a new file is built, an older one is copied beside
    // itself and migrated, a newer one is refused untouched.
    static void setUp(SQLiteConnection &connection, const QString &directory);
    // Brings the schema from storedVersion to schemaVersion; runs inside a transaction.
    static void migrate(SQLiteConnection &connection, std::int64_t storedVersion);
    // "History-before-v7-2025-03-07T14-05-09Z.sqlite" for that instant.
    static QString backupFileName(const QDateTime &instant);
    // Whether a file of the data folder is one the store writes: the database, the files
    // SQLite keeps beside it and the copies made before migrations.
    static bool isStoreFile(const QString &name);
    // Creates an empty file that only the user may read; throws DataFolderError.
    static void createPrivateFile(const QString &path);

    // Locations (HistoryStoreLocations.cpp).
    static std::vector<LocationRecord> loadLocations(SQLiteConnection &connection);
    static void insertLocation(SQLiteConnection &connection, const LocationRecord &record);
    static void setStatus(SQLiteConnection &connection, LocationStatus status,
                          const LocationID &id);
    static void updateAccess(SQLiteConnection &connection, const QString &path,
                             const QString &scanPath, const std::optional<QByteArray> &bookmark,
                             const LocationID &id);
    // Keeps the btrfs subvolume a whole drive was found as, and the drive's name that goes
    // with it, unless a subvolume is kept already.
    static void learnSubvolume(SQLiteConnection &connection, const QString &subvolume,
                               const QString &name, const LocationID &id);
    // Stops checking the location: its history stays, its inventory goes.
    static void removeLocation(SQLiteConnection &connection, const LocationID &id,
                               const QDateTime &removedAt);
    // Deletes the location only while it has no starting point.
    static void discardIfNeverChecked(SQLiteConnection &connection, const LocationID &id);
    // Unreadable folders of the latest check, by path; cloud-only folders and mount points
    // are left out.
    static std::vector<UnreadableFolder> unreadableFolders(SQLiteConnection &connection,
                                                           const LocationID &id);
    QFuture<std::vector<LocationRecord>> locations();
    QFuture<void> addLocation(LocationRecord record);
    QFuture<void> removeLocation(LocationID id, QDateTime removedAt);

    // Retention, exports and checkpoint (HistoryStoreRetention.cpp).
    // Deletes dated history before the cutoff day, keeping each location's newest
    // tracked size before it so the window's first days still have a size.
    static void prune(SQLiteConnection &connection, const LocalDay &cutoff);
    // A statement saved at `path` and, where its drive has a volume identifier, at `onDrive`,
    // where it is wherever the drive is mounted. It replaces the one saved at that path on that
    // place alone: another drive mounted at the path keeps its own.
    static void insertExport(SQLiteConnection &connection, const QString &path,
                             const QDateTime &exportedAt,
                             const std::optional<platform::DrivePlace> &onDrive = std::nullopt);
    QFuture<void> recordExport(QString path, QDateTime exportedAt,
                               std::optional<platform::DrivePlace> onDrive = std::nullopt);
    // The newest exportedFilesLimit statements, newest first.
    static std::vector<ExportedFile> exportedFiles(SQLiteConnection &connection);
    static void checkpoint(SQLiteConnection &connection);
    // Cloud-only bytes of each location's latest check.
    static std::map<LocationID, std::int64_t> cloudOnlyBytes(SQLiteConnection &connection);

    // History source (HistoryStoreSource.cpp): every answer is read on the reader queue.
    static constexpr std::int64_t historyDays = 90;
    bool isExample() const override;
    QFuture<HistorySnapshot> snapshot(LocalDay today) override;
    QFuture<std::vector<FileChange>> changes(LocalDay day,
                                             std::optional<LocationID> location) override;
    QFuture<std::vector<FolderSummary>>
    periodContributors(DayRange days, std::optional<LocationID> location, int limit) override;
    QFuture<std::vector<FileChange>>
    estimatedChanges(DayRange days, std::optional<LocationID> location) override;
    QFuture<std::vector<FolderSummary>>
    estimateFolders(std::optional<LocationID> location, LocalDay firstDay, int limit) override;

    // Snapshot (HistoryStoreSnapshot.cpp): `days` days ending with today, counted in zone.
    static HistorySnapshot loadSnapshot(SQLiteConnection &connection, LocalDay today,
                                        std::int64_t days, const QTimeZone &zone);

    // Measured changes (HistoryStoreQueries.cpp).
    using ChangeVisitor = std::function<void(const FileChange &)>;
    static std::vector<FileChange> loadChanges(SQLiteConnection &connection, LocalDay day,
                                               const std::optional<LocationID> &location);
    static std::vector<FolderSummary>
    loadPeriodContributors(SQLiteConnection &connection, const DayRange &days,
                           const std::optional<LocationID> &location, int limit);
    // Every change of the days in export order, handed to the visitor one at a time; an
    // error of the visitor stops the reading and is rethrown.
    static void observations(SQLiteConnection &connection, const DayRange &days,
                             const std::optional<LocationID> &location,
                             const ChangeVisitor &visitor);

    // Estimates (HistoryStoreEstimates.cpp). The two writes run on the writer connection.
    using Clock = std::function<QDateTime()>;
    // Walks the location and replaces its estimates with the files created in the days
    // before its starting point; returns what was written. Throws ScanError,
    // CancellationError or SQLiteError, and then writes nothing.
    static EstimateTotals recordEstimates(SQLiteConnection &connection,
                                          const LocationRecord &location, LocalDay today,
                                          std::int64_t days, const QTimeZone &zone,
                                          const Clock &clock, const ScanRules &rules,
                                          const CancellationFlag &cancellation);
    static void clearEstimates(SQLiteConnection &connection);
    static std::vector<FileChange>
    loadEstimatedChanges(SQLiteConnection &connection, const DayRange &days,
                         const std::optional<LocationID> &location);
    static std::vector<FolderSummary>
    loadEstimateFolders(SQLiteConnection &connection, LocalDay firstDay,
                        const std::optional<LocationID> &location, int limit);

    // Checks (HistoryStoreCheck.cpp).
    using CapacityReader = std::function<std::optional<VolumeReading>()>;
    using ProgressReceiver = std::function<void(const ScanProgress &)>;
    // Walks the location on the writer queue and commits the check in one transaction.
    // Each change is recorded once, even when another connection checks the same location
    // at the same time.
    // Throws ScanError, CancellationError, LocationStoppedError or SQLiteError, and then
    // leaves nothing behind.
    QFuture<CheckCommit> recordCheck(LocationRecord location, ScanRules rules,
                                     std::shared_ptr<const CancellationFlag> cancellation,
                                     QTimeZone zone, Clock clock, CapacityReader capacity,
                                     ProgressReceiver progress);
    static CheckCommit checkLocation(SQLiteConnection &connection, const LocationRecord &location,
                                     const ScanRules &rules, const CancellationFlag &cancellation,
                                     const QTimeZone &zone, const Clock &clock,
                                     const CapacityReader &capacity,
                                     const ProgressReceiver &progress);
    // Writes the merged walk as history; runs inside the check's transaction.
    static CheckCommit commit(SQLiteConnection &connection, const LocationRecord &location,
                              bool isBaseline, const ScanReport &report,
                              const QDateTime &startedAt,
                              const QDateTime &finishedAt,
                              const std::optional<VolumeReading> &reading,
                              const QTimeZone &zone);

private:
    QString m_directory;
    std::unique_ptr<DatabaseQueue> m_writer;
    std::unique_ptr<DatabaseQueue> m_reader;
};

} // namespace tallyro::history
