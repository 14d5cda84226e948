#include "history/HistoryStore.h"

#include "history/DataFolderError.h"

#include <QDir>
#include <QFile>

#include <filesystem>

namespace tallyro::history {

namespace {

void createFolder(const QString &directory)
{
    std::error_code error;
    const std::filesystem::path path(QFile::encodeName(directory).toStdString());
    std::filesystem::create_directories(path, error);
    if (error)
        throw DataFolderError(directory, error);
}

} // namespace

HistoryStore::HistoryStore(QString directory)
    : m_directory(std::move(directory))
{
    createFolder(m_directory);
    const QString path = QDir(m_directory).filePath(databaseFileName());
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
    return QString::fromUtf8(what());
}

const char *HistoryStore::StoreError::what() const noexcept
{
    return "This history was saved by a newer version of Tallyro.";
}

} // namespace tallyro::history
