#include "history/HistoryStore.h"

#include "history/DataFolderError.h"
#include "history/ErrorText.h"
#include "platform/DataFolder.h"

#include <QDir>

namespace tallyro::history {

HistoryStore::HistoryStore(QString directory)
    : m_directory(std::move(directory))
{
    // The history names the user's files and folders: only the user may read it. A folder
    // the user named keeps its mode; only the store's own files in it are narrowed.
    if (const std::error_code error = platform::preparePrivateFolder(
            m_directory, platform::isDefaultDataFolder(m_directory), isStoreFile))
        throw DataFolderError(m_directory, error);
    const QString path = QDir(m_directory).filePath(databaseFileName());
    // SQLite creates its -wal and -shm files with the database file's mode.
    createPrivateFile(path);
    m_writer = std::make_unique<DatabaseQueue>(path, QStringLiteral("Tallyro.history.writer"),
                                               false);
    m_writer->performAndWait([directory = m_directory](SQLiteConnection &connection) {
        setUp(connection, directory);
    });
    // Opened only after set-up, so the reader never sees an older schema.
    m_reader = std::make_unique<DatabaseQueue>(path, QStringLiteral("Tallyro.history.reader"),
                                               false);
    m_reader->performAndWait([](SQLiteConnection &connection) {
        connection.exec(QStringLiteral("PRAGMA query_only = ON"));
    });
}

void HistoryStore::createPrivateFile(const QString &path)
{
    if (const std::error_code error = platform::createPrivateFile(path))
        throw DataFolderError(path, error);
}

HistoryStore::StoreError HistoryStore::StoreError::newerSchema(std::int64_t storedVersion)
{
    return StoreError(Case::newerSchema, storedVersion);
}

HistoryStore::StoreError::StoreError(Case errorCase, std::int64_t storedVersion)
    : m_case(errorCase), m_storedVersion(storedVersion)
{
}

QString HistoryStore::StoreError::description() const
{
    return translatedErrorText(*this);
}

const char *HistoryStore::StoreError::what() const noexcept
{
    return QT_TRANSLATE_NOOP("ErrorText",
                             "This history was saved by a newer version of Tallyro.");
}

} // namespace tallyro::history
