#include "app/StatementWriter.h"

#include "app/StatementFileError.h"
#include "platform/CleanPath.h"
#include "platform/ExitDelay.h"
#include "platform/FolderIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::app {

namespace {

const QByteArray byteOrderMark("\xEF\xBB\xBF");

QByteArray encodedPath(const QString &path)
{
    return QFile::encodeName(path);
}

// The longest name the folder takes. Where it cannot say (a missing folder), the common
// limit: creating the file then fails with the real cause.
qsizetype nameLimit(const QByteArray &folder)
{
    const long limit = ::pathconf(folder.constData(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<qsizetype>(limit) : NAME_MAX;
}

// The first bytes of a UTF-8 name, at most size of them, ending between two characters.
QByteArray wholeCharactersPrefix(const QByteArray &name, qsizetype size)
{
    if (name.size() <= size)
        return name;
    qsizetype end = std::max<qsizetype>(size, 0);
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.first(end);
}

// Why the hidden file could not be made in `folder`. File systems made by the kernel (proc)
// refuse new files with ENOENT although the folder is there: that is no missing folder.
int creationError(int error, const QByteArray &folder)
{
    struct stat status {};
    if (error == ENOENT && ::stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode))
        return EOPNOTSUPP;
    return error;
}

// The folder as named and, where it differs, as it really is.
std::vector<QByteArray> folderPaths(const QString &destination)
{
    const QByteArray named =
        encodedPath(platform::cleanAbsolutePath(QFileInfo(destination).absolutePath()));
    std::vector<QByteArray> folders{named};
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(named.constData(), nullptr),
                                                           &std::free);
    if (real && named != real.get())
        folders.emplace_back(real.get());
    return folders;
}

// Tells the checks of this process to leave out the file, by each path of its folder.
history::FilesInFlight::Announcement announceInFlight(const std::vector<QByteArray> &folders,
                                                      const QByteArray &file)
{
    const QByteArray name = file.mid(file.lastIndexOf('/') + 1);
    std::vector<QByteArray> paths;
    for (const QByteArray &folder : folders)
        paths.push_back(folder + '/' + name);
    return history::FilesInFlight::announce(std::move(paths));
}

} // namespace

QString StatementWriter::temporaryPath(const QString &destination)
{
    const QFileInfo file(destination);
    const QByteArray folder = encodedPath(file.absolutePath());
    const QByteArray suffix = '.' + QUuid::createUuid().toByteArray(QUuid::WithoutBraces)
        + QByteArrayLiteral(".partial");
    // A name near the folder's limit is shortened so the hidden file can still be made.
    const qsizetype room = nameLimit(folder) - 1 - suffix.size();
    const QByteArray name = wholeCharactersPrefix(encodedPath(file.fileName()), room);
    return QFile::decodeName(folder + "/." + name + suffix);
}

// The hidden file, shared by the writer and the calls it asks. Whoever lets go of it last
// closes it and, unless it was moved into place, removes it: a call left waiting in a file
// system that stopped answering does that once it returns, even while the process ends.
struct StatementWriter::HiddenFile {
    QByteArray path;
    // The paths of its folder, and the hidden file announced in it until it is gone or in
    // place.
    std::vector<QByteArray> folders;
    // What its folder is, as the real path reaches it, and where it is on its drive.
    std::optional<platform::FolderIdentity> folder;
    std::optional<platform::DrivePlace> folderOnDrive;
    history::FilesInFlight::Announcement inFlight;
    // Kept until the file is in place or gone; absent when nothing notes it.
    std::unique_ptr<history::InFlightNotes::Note> note;
    int handle = -1;
    // Its creation was asked of the file system, which may have made it even when it
    // answered with an error.
    bool mayExist = false;
    bool placed = false;
    platform::ExitDelay removalBeforeExit;

    HiddenFile() = default;
    HiddenFile(const HiddenFile &) = delete;
    HiddenFile &operator=(const HiddenFile &) = delete;
    ~HiddenFile()
    {
        if (handle >= 0)
            ::close(handle);
        const bool gone =
            placed || !mayExist || ::unlink(path.constData()) == 0 || errno == ENOENT;
        if (gone && note)
            note->clear();
    }
};

StatementWriter::StatementWriter(QString destination, std::chrono::milliseconds silenceLimit,
                                 std::optional<history::InFlightNotes> notes,
                                 const platform::Volumes &volumes)
    : m_destination(std::move(destination)),
      m_calls(silenceLimit),
      m_file(std::make_shared<HiddenFile>())
{
    // Asked only for the note, which knows the drive again on whatever device number it has.
    const std::shared_ptr<const platform::Volumes> drives = notes ? volumes.held() : nullptr;
    // Choosing the hidden name asks the folder's file system too.
    ask([destination = m_destination, drives](HiddenFile &file) {
        file.path = encodedPath(temporaryPath(destination));
        file.folders = folderPaths(destination);
        file.folder = platform::FolderIdentity::ofPath(file.folders.back());
        // Where the folder can't be read, no file can be made in it.
        if (!file.folder)
            return creationError(errno, file.folders.front());
        if (drives)
            file.folderOnDrive =
                platform::DrivePlace::holding(QFile::decodeName(file.folders.back()), *drives);
        if (file.folderOnDrive)
            file.folder->volume = file.folderOnDrive->volume;
        return 0;
    });
    const std::optional<platform::DrivePlace> &folderOnDrive = m_file->folderOnDrive;
    if (folderOnDrive)
        m_destinationOnDrive = folderOnDrive->entry(QFileInfo(m_destination).fileName());
    // On disk before the file is: an end of any kind then leaves nothing unknown behind.
    if (notes) {
        m_file->note = notes->note({m_file->folders.back(),
                                    m_file->path.mid(m_file->path.lastIndexOf('/') + 1),
                                    *m_file->folder, true,
                                    folderOnDrive ? folderOnDrive->path : QString()});
    }
    ask([destination = m_destination](HiddenFile &file) {
        file.inFlight = announceInFlight(file.folders, file.path);
        file.handle =
            ::open(file.path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const int error = file.handle >= 0 ? 0 : errno;
        // The name is new: a file that already has it is not ours to remove.
        file.mayExist = error != EEXIST;
        if (error == 0)
            return 0;
        return creationError(error, encodedPath(QFileInfo(destination).absolutePath()));
    });
    m_temporary = QFile::decodeName(m_file->path);
    m_buffer = byteOrderMark + StorageStatement::headerLine().toUtf8();
}

StatementWriter::~StatementWriter()
{
    cancel();
}

void StatementWriter::append(const std::vector<StorageStatement::Cell> &cells)
{
    m_buffer += StorageStatement::line(cells).toUtf8();
    ++m_rowCount;
    if (m_buffer.size() > flushThreshold)
        flush();
}

void StatementWriter::flush()
{
    // The call holds the bytes it writes: it may outlive the writer.
    ask([block = m_buffer](HiddenFile &file) {
        for (qsizetype written = 0; written < block.size();) {
            const ssize_t result = ::write(file.handle, block.constData() + written,
                                           static_cast<size_t>(block.size() - written));
            if (result < 0 && errno != EINTR)
                return errno;
            written += std::max<ssize_t>(result, 0);
        }
        return 0;
    });
    m_buffer.clear();
}

void StatementWriter::finish()
{
    flush();
    const QByteArray destination = encodedPath(m_destination);
    ask([destination](HiddenFile &file) {
        // A replaced statement keeps the permissions the user gave the old file.
        struct stat existing {};
        if (::stat(destination.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
            ::fchmod(file.handle, existing.st_mode & 07777);
        // On disk before it takes the destination's name, so a crash leaves the old file or
        // the whole new one.
        if (::fsync(file.handle) != 0)
            return errno;
        return ::close(std::exchange(file.handle, -1)) == 0 ? 0 : errno;
    });
    // Announced only now: until the move, a file at the destination is the user's.
    m_placedInFlight = announceInFlight(m_file->folders, destination);
    // Here rather than on a call that can be left behind: a statement that lands after its
    // limit would be in place although its failure was reported.
    if (::rename(m_file->path.constData(), destination.constData()) != 0)
        throw StatementFileError::system(errno, m_destination);
    m_file->placed = true;
    m_file.reset();
}

void StatementWriter::cancel() noexcept
{
    if (!m_file)
        return;
    // Its last holder removes it: this call, or one still waiting for the file system.
    askHolding(std::move(m_file), [](HiddenFile &) { return 0; });
}

void StatementWriter::ask(Call call)
{
    const std::optional<int> error = askHolding(m_file, std::move(call));
    if (!error)
        throw StatementFileError::notAnswering(m_destination);
    if (*error != 0)
        throw StatementFileError::system(*error, m_destination);
}

std::optional<int> StatementWriter::askHolding(std::shared_ptr<HiddenFile> file,
                                               Call call) const
{
    // Moved, never copied, into the thread: no other copy keeps the file once it lets go.
    std::vector<platform::DeadlineCalls::Call<int>> calls;
    calls.push_back({QString(), [file = std::move(file), call = std::move(call)]() mutable {
                         const int error = call(*file);
                         file.reset();
                         return error;
                     }});
    return m_calls.ask<int>(std::move(calls)).front();
}

} // namespace tallyro::app
