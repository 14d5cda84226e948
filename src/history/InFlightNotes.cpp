#include "history/InFlightNotes.h"

#include "history/DataFolderError.h"
#include "platform/DeadlineCalls.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <cerrno>
#include <mutex>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::history {

namespace {

// The notes this process made: its own files in flight, never leftovers while it runs.
struct OwnNotes {
    std::mutex mutex;
    std::set<QString> files;
};

OwnNotes &ownNotes()
{
    static OwnNotes shared;
    return shared;
}

bool isOwn(const QString &noteFile)
{
    OwnNotes &own = ownNotes();
    const std::lock_guard lock(own.mutex);
    return own.files.contains(noteFile);
}

void setOwn(const QString &noteFile, bool own)
{
    OwnNotes &notes = ownNotes();
    const std::lock_guard lock(notes.mutex);
    if (own)
        notes.files.insert(noteFile);
    else
        notes.files.erase(noteFile);
}

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// Makes what was written to the folder's entries survive a power cut.
std::error_code syncFolder(const QByteArray &folder)
{
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return lastError();
    const std::error_code error = ::fsync(handle) == 0 ? std::error_code() : lastError();
    ::close(handle);
    return error;
}

// Creates the file with the bytes and makes both durable.
std::error_code writeDurably(const QByteArray &file, const QByteArray &bytes)
{
    const int handle = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (handle < 0)
        return lastError();
    std::error_code error;
    for (qsizetype written = 0; written < bytes.size() && !error;) {
        const ssize_t result = ::write(handle, bytes.constData() + written,
                                       static_cast<size_t>(bytes.size() - written));
        if (result < 0 && errno != EINTR)
            error = lastError();
        written += std::max<ssize_t>(result, 0);
    }
    if (!error && ::fsync(handle) != 0)
        error = lastError();
    ::close(handle);
    if (!error)
        error = syncFolder(file.left(file.lastIndexOf('/')));
    if (error)
        ::unlink(file.constData());
    return error;
}

// A private folder for the notes, durable once made.
std::error_code makeFolder(const QByteArray &folder, const QByteArray &parent)
{
    if (::mkdir(folder.constData(), 0700) == 0)
        return syncFolder(parent);
    return errno == EEXIST ? std::error_code() : lastError();
}

// Removes the file, or finds it gone from the folder it was made in. A folder of another
// inode at its path (the empty mount point of a drive that is away) is not that folder.
bool removedOrGone(const QByteArray &path, std::uint64_t folderInode)
{
    if (::unlink(path.constData()) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    struct stat folder {};
    return ::stat(path.left(path.lastIndexOf('/')).constData(), &folder) == 0
        && static_cast<std::uint64_t>(folder.st_ino) == folderInode;
}

} // namespace

InFlightNotes::Note::Note(QString file)
    : m_file(std::move(file))
{
}

void InFlightNotes::Note::clear() noexcept
{
    if (::unlink(QFile::encodeName(m_file).constData()) == 0 || errno == ENOENT)
        setOwn(m_file, false);
}

InFlightNotes::InFlightNotes(QString dataFolder)
    : m_folder(QDir(dataFolder).filePath(folderName()))
{
}

QString InFlightNotes::folderName()
{
    return QStringLiteral("Files in flight");
}

std::unique_ptr<InFlightNotes::Note> InFlightNotes::note(const QByteArray &path,
                                                         std::uint64_t folderInode) const
{
    const QByteArray folder = QFile::encodeName(m_folder);
    if (const std::error_code error =
            makeFolder(folder, folder.left(folder.lastIndexOf('/'))))
        throw DataFolderError(m_folder, error);
    const QString file = QDir(m_folder).filePath(
        QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".note"));
    // Ours before it exists: a launch's removal running meanwhile never takes it.
    setOwn(file, true);
    if (const std::error_code error = writeDurably(
            QFile::encodeName(file), QByteArray::number(folderInode) + '\n' + path)) {
        setOwn(file, false);
        throw DataFolderError(file, error);
    }
    return std::make_unique<Note>(file);
}

std::vector<InFlightNotes::Entry> InFlightNotes::entries() const
{
    std::vector<Entry> entries;
    const QDir folder(m_folder);
    for (const QString &name : folder.entryList({QStringLiteral("*.note")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const qsizetype end = bytes.indexOf('\n');
        bool isNumber = false;
        const std::uint64_t inode = bytes.left(end).toULongLong(&isNumber);
        // A note cut short by a power cut was never followed by its file: it notes nothing.
        const QByteArray path = bytes.mid(end + 1);
        const bool whole = end > 0 && isNumber && path.startsWith('/');
        entries.push_back({file.fileName(), whole ? path : QByteArray(), inode});
    }
    return entries;
}

std::vector<QByteArray> InFlightNotes::notedPaths() const
{
    std::vector<QByteArray> paths;
    for (Entry &entry : entries()) {
        if (!entry.path.isEmpty())
            paths.push_back(std::move(entry.path));
    }
    return paths;
}

void InFlightNotes::removeLeftovers() const
{
    std::vector<Entry> leftovers = entries();
    std::erase_if(leftovers, [](const Entry &entry) { return isOwn(entry.noteFile); });
    std::vector<platform::DeadlineCalls::Call<bool>> removals;
    for (const Entry &entry : leftovers)
        removals.push_back({QFile::decodeName(entry.path.left(entry.path.lastIndexOf('/'))),
                            [path = entry.path, inode = entry.folderInode] {
                                return path.isEmpty() || removedOrGone(path, inode);
                            }});
    const std::vector<std::optional<bool>> gone =
        platform::DeadlineCalls(removalLimit).ask<bool>(std::move(removals));
    for (std::size_t index = 0; index < leftovers.size(); ++index) {
        if (gone[index].value_or(false))
            Note(leftovers[index].noteFile).clear();
    }
}

} // namespace tallyro::history
