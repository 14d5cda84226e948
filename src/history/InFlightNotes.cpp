/*
 * Keeps a note file on disk for each hidden file this process has in flight, so a later launch can
 * find and remove what a crash left behind. note() first marks the note path as this process's own
 * in a process-wide set guarded by a mutex, then writes the note durably into a private folder,
 * and Note::clear() unlinks it and drops the mark. entries() reads every note; earlierEntries()
 * drops the marked ones, so leftovers() and removeLeftovers() only touch notes of earlier
 * processes. removeLeftovers() clears notes that aren't whole at once and hands the rest to
 * deadline-bound removals.
 */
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
#include <utility>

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
    // A function-local static, so every InFlightNotes object in the process shares one set, made
    // once on first use.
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
    // Must run right after the failing call, before close or another call can overwrite errno.
    return {errno, std::generic_category()};
}

// Makes what was written to the folder's entries survive a power cut.
std::error_code syncFolder(const QByteArray &folder)
{
    // O_DIRECTORY makes the open fail unless the path is a folder; fsync on the folder's handle
    // flushes its entries.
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
    // O_EXCL makes the open fail if the name exists, so an existing note is never overwritten;
    // 0600 keeps it private.
    const int handle = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (handle < 0)
        return lastError();
    std::error_code error;
    // A write may take fewer bytes than asked: with 100 bytes, a first write of 60 leaves the next
    // call writing the other 40 from offset 60.
    for (qsizetype written = 0; written < bytes.size() && !error;) {
        const ssize_t result = ::write(handle, bytes.constData() + written,
                                       static_cast<size_t>(bytes.size() - written));
        if (result < 0 && errno != EINTR)
            error = lastError();
        // A negative result (EINTR) adds nothing, so the same range is tried again.
        written += std::max<ssize_t>(result, 0);
    }
    if (!error && ::fsync(handle) != 0)
        error = lastError();
    ::close(handle);
    // The file's contents are flushed first, then its entry in the folder, so after a power cut
    // the note is both named and whole.
    if (!error)
        error = syncFolder(file.left(file.lastIndexOf('/')));
    // On any failure the file is unlinked, so a note this call failed to make is not left behind.
    if (error)
        ::unlink(file.constData());
    return error;
}

// A private folder for the notes, durable once made.
std::error_code makeFolder(const QByteArray &folder, const QByteArray &parent)
{
    // mkdir is not recursive, so the parent must exist; EEXIST counts as success, and only a new
    // folder needs its parent synced.
    if (::mkdir(folder.constData(), 0700) == 0)
        return syncFolder(parent);
    return errno == EEXIST ? std::error_code() : lastError();
}

} // namespace

InFlightNotes::Note::Note(QString file)
    : m_file(std::move(file))
{
}

void InFlightNotes::Note::clear() noexcept
{
    // ENOENT means the note is already gone, which counts as cleared; on any other failure it
    // stays marked as this process's own, so no leftover removal running in this process takes it.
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

std::unique_ptr<InFlightNotes::Note> InFlightNotes::note(const NotedFile &file) const
{
    const QByteArray folder = QFile::encodeName(m_folder);
    if (const std::error_code error =
            makeFolder(folder, folder.left(folder.lastIndexOf('/'))))
        throw DataFolderError(m_folder, error);
    const QString noteFile = QDir(m_folder).filePath(
        QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".note"));
    // Ours before it exists: a launch's removal running meanwhile never takes it.
    setOwn(noteFile, true);
    // writeDurably has already removed the file, so only the mark is dropped.
    if (const std::error_code error = writeDurably(QFile::encodeName(noteFile), file.text())) {
        setOwn(noteFile, false);
        throw DataFolderError(noteFile, error);
    }
    return std::make_unique<Note>(noteFile);
}

std::vector<InFlightNotes::Entry> InFlightNotes::entries() const
{
    std::vector<Entry> entries;
    const QDir folder(m_folder);
    for (const QString &name : folder.entryList({QStringLiteral("*.note")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            entries.push_back({file.fileName(), NotedFile::read(file.readAll())});
    }
    return entries;
}

std::vector<InFlightNotes::Entry> InFlightNotes::earlierEntries() const
{
    std::vector<Entry> earlier = entries();
    // Matched by full path: both sides are built with QDir(m_folder).filePath, so the strings
    // agree.
    std::erase_if(earlier, [](const Entry &entry) { return isOwn(entry.noteFile); });
    return earlier;
}

std::vector<QByteArray> InFlightNotes::notedPaths() const
{
    std::vector<QByteArray> paths;
    for (const Entry &entry : entries()) {
        // This process's notes are kept too, so a check also leaves out files still in flight
        // here.
        if (entry.noted)
            paths.push_back(entry.noted->path());
    }
    return paths;
}

std::vector<LeftoverFile> InFlightNotes::leftovers() const
{
    std::vector<LeftoverFile> leftovers;
    for (Entry &entry : earlierEntries()) {
        if (entry.noted)
            leftovers.push_back({std::move(entry.noteFile), std::move(*entry.noted)});
    }
    return leftovers;
}

void InFlightNotes::removeLeftovers(const platform::Volumes &volumes) const
{
    std::vector<platform::DeadlineCalls::Call<bool>> removals;
    // Owned by the removals, which may outlive the call.
    const std::shared_ptr<const platform::Volumes> heldVolumes = volumes.held();
    for (Entry &entry : earlierEntries()) {
        // Written whole before its file was made: a note cut short was followed by no file.
        if (!entry.noted) {
            Note(entry.noteFile).clear();
            continue;
        }
        QString folder = QFile::decodeName(entry.noted->folder);
        LeftoverFile leftover{std::move(entry.noteFile), std::move(*entry.noted)};
        removals.push_back({std::move(folder), [leftover = std::move(leftover), heldVolumes] {
                                return leftover.removeWhereNoted(*heldVolumes);
                            }});
    }
    // The removals' results are dropped: a note whose file was not removed stays on disk for a
    // later launch.
    platform::DeadlineCalls(removalLimit).ask<bool>(std::move(removals));
}

} // namespace tallyro::history
