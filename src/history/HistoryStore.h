#pragma once

#include "history/DatabaseQueue.h"
#include "history/LocalDay.h"
#include "history/LocationID.h"
#include "history/LocationRecord.h"
#include "history/LocationStatus.h"
#include "history/UnreadableFolder.h"

#include <QByteArray>
#include <QDateTime>
#include <QException>
#include <QFuture>
#include <QString>

#include <cstdint>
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
class HistoryStore {
public:
    // An error of the store itself (SQLite's own errors arrive as SQLiteError).
    class StoreError : public QException {
    public:
        enum class Case { newerSchema };

        static StoreError newerSchema(std::int64_t storedVersion);

        Case errorCase() const noexcept { return m_case; }
        std::int64_t storedVersion() const noexcept { return m_storedVersion; }
        QString description() const;

        const char *what() const noexcept override;
        void raise() const override;
        StoreError *clone() const override;

    private:
        StoreError(Case errorCase, std::int64_t storedVersion);

        Case m_case;
        std::int64_t m_storedVersion;
    };

    static constexpr std::int64_t schemaVersion = 5;
    static constexpr int exportedFilesLimit = 500;

    // Creates the folder with its parents, opens and sets up the file, then the reader.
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
    // "History-before-v5-2025-03-07T14-05-09Z.sqlite" for that instant.
    static QString backupFileName(const QDateTime &instant);

    // Locations (HistoryStoreLocations.cpp).
    static std::vector<LocationRecord> loadLocations(SQLiteConnection &connection);
    static void insertLocation(SQLiteConnection &connection, const LocationRecord &record);
    static void setStatus(SQLiteConnection &connection, LocationStatus status,
                          const LocationID &id);
    static void updateAccess(SQLiteConnection &connection, const QString &path,
                             const QString &scanPath, const std::optional<QByteArray> &bookmark,
                             const LocationID &id);
    // Stops checking the location: its history stays, its inventory goes.
    static void removeLocation(SQLiteConnection &connection, const LocationID &id,
                               const QDateTime &removedAt);
    // Deletes the location only while it has no starting point.
    static void discardIfNeverChecked(SQLiteConnection &connection, const LocationID &id);
    // Unreadable folders of the latest check, by path; cloud-only folders are left out.
    static std::vector<UnreadableFolder> unreadableFolders(SQLiteConnection &connection,
                                                           const LocationID &id);
    QFuture<std::vector<LocationRecord>> locations();
    QFuture<void> addLocation(LocationRecord record);
    QFuture<void> removeLocation(LocationID id, QDateTime removedAt);

    // Retention, exports and checkpoint (HistoryStoreRetention.cpp).
    // Deletes dated history before the cutoff day, keeping each location's newest
    // tracked size before it so the window's first days still have a size.
    static void prune(SQLiteConnection &connection, const LocalDay &cutoff);
    static void insertExport(SQLiteConnection &connection, const QString &path,
                             const QDateTime &exportedAt);
    QFuture<void> recordExport(QString path, QDateTime exportedAt);
    // The newest exportedFilesLimit paths, newest first.
    static std::vector<QString> exportedFiles(SQLiteConnection &connection);
    static void checkpoint(SQLiteConnection &connection);
    // Cloud-only bytes of each location's latest check.
    static std::map<LocationID, std::int64_t> cloudOnlyBytes(SQLiteConnection &connection);

private:
    QString m_directory;
    std::unique_ptr<DatabaseQueue> m_writer;
    std::unique_ptr<DatabaseQueue> m_reader;
};

} // namespace tallyro::history
