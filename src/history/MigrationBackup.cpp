#include "history/MigrationBackup.h"

#include "history/DataFolderError.h"
#include "history/HistoryStore.h"
#include "history/SQLiteConnection.h"
#include "history/SQLiteError.h"
#include "history/SQLiteSameContent.h"
#include "platform/RenameWithoutReplacing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace tallyro::history {

namespace {

const QString unfinishedSuffix = QStringLiteral(".partial");

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// Makes what was written to the path lasting before its name is trusted.
void syncPath(const QString &path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        throw DataFolderError(path, lastError());
    const bool synced = ::fsync(descriptor) == 0;
    const std::error_code error = lastError();
    ::close(descriptor);
    if (!synced)
        throw DataFolderError(path, error);
}

// The user_version in an SQLite file's header; none when it is not such a file.
std::optional<std::int64_t> headerUserVersion(const QString &path)
{
    static const QByteArray magic("SQLite format 3\0", 16);
    constexpr qint64 userVersionOffset = 60;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.read(userVersionOffset + 4);
    if (header.size() != userVersionOffset + 4 || !header.startsWith(magic))
        return std::nullopt;
    return qFromBigEndian<qint32>(header.constData() + userVersionOffset);
}

} // namespace

QString MigrationBackup::namePrefix()
{
    return QStringLiteral("History-before-v");
}

void MigrationBackup::removeUnfinished(const QString &directory)
{
    const QDir folder(directory);
    const QStringList unfinished = folder.entryList(
        {namePrefix() + QLatin1Char('*') + unfinishedSuffix + QLatin1Char('*')},
        QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : unfinished)
        QFile::remove(folder.filePath(name));
    // An empty copy is a name claimed for a copy that never took it.
    const QStringList copies =
        folder.entryList({namePrefix() + QStringLiteral("*.sqlite")}, QDir::Files);
    for (const QString &name : copies) {
        if (QFileInfo(folder.filePath(name)).size() == 0)
            QFile::remove(folder.filePath(name));
    }
}

bool MigrationBackup::holdsCopyOf(SQLiteConnection &connection, const QString &directory,
                                  std::int64_t storedVersion)
{
    const QDir folder(directory);
    const QString ofThisVersion =
        QStringLiteral("%1%2-*.sqlite").arg(namePrefix()).arg(HistoryStore::schemaVersion);
    const QStringList copies = folder.entryList({ofThisVersion}, QDir::Files);
    return std::ranges::any_of(copies, [&](const QString &name) {
        const QString path = folder.filePath(name);
        if (headerUserVersion(path) != storedVersion)
            return false;
        try {
            const auto copy = SQLiteConnection::open(path, true);
            return haveSameContent(connection, *copy);
        } catch (const SQLiteError &) {
            return false; // an unreadable file is no copy
        }
    });
}

void MigrationBackup::write(SQLiteConnection &connection, const QString &directory)
{
    const QString path =
        QDir(directory).filePath(HistoryStore::backupFileName(QDateTime::currentDateTimeUtc()));
    const QString unfinished = path + unfinishedSuffix;
    // SQLite would create the copy readable by everyone the umask allows.
    HistoryStore::createPrivateFile(unfinished);
    // The folder comes from a launch setting, so its path is bound, never spliced into the
    // SQL text.
    connection.run(QStringLiteral("VACUUM INTO ?"), {unfinished});
    syncPath(unfinished, O_RDONLY);
    // Never over another copy.
    if (const std::error_code error = platform::renameWithoutReplacing(unfinished, path))
        throw DataFolderError(path, error);
    syncPath(directory, O_RDONLY | O_DIRECTORY);
}

} // namespace tallyro::history
