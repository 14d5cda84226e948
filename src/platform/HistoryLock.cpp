/*
 * Takes an exclusive, non-blocking flock on a lock file in a data folder, making the folder first
 * if needed. acquire reports whether the lock is held, held elsewhere or unavailable with an
 * error. Only a held lock keeps its descriptor, which unlock releases without closing.
 */
#include "platform/HistoryLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

namespace tallyro::platform {

namespace {

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

std::error_code makeMissingFolder(const QString &folder)
{
    // EEXIST after mkdir counts as success, since another process may have made the folder in
    // between.
    if (QFileInfo(folder).isDir())
        return {};
    // Parents are made first so that mkdir makes only the last folder; a parent that couldn't be
    // made surfaces as mkdir's errno.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), S_IRWXU) != 0)
        return errno == EEXIST ? std::error_code() : lastError();
    // The umask may have taken the owner's own bits.
    return ::chmod(path.constData(), S_IRWXU) == 0 ? std::error_code() : lastError();
}

} // namespace

HistoryLock::HistoryLock(State state, QString realFolder, std::error_code error,
                         std::unique_ptr<FileDescriptor> file)
    : m_state(state), m_realFolder(std::move(realFolder)), m_error(error),
      m_file(std::move(file))
{
}

QString HistoryLock::fileName()
{
    return QStringLiteral("History.lock");
}

HistoryLock HistoryLock::acquire(const QString &dataFolder)
{
    const std::error_code made = makeMissingFolder(dataFolder);
    // canonicalFilePath is empty when the path can't be resolved, and then the given path is kept.
    const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    const QString realFolder = canonical.isEmpty() ? dataFolder : canonical;
    if (made)
        return {State::unavailable, realFolder, made, nullptr};
    // Only opened to be locked: read access suffices whatever the file's mode, and a link in
    // its place is never followed.
    auto file = std::make_unique<FileDescriptor>(
        ::open(QFile::encodeName(QDir(realFolder).filePath(fileName())).constData(),
               O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR));
    if (file->get() < 0)
        return {State::unavailable, realFolder, lastError(), nullptr};
    // LOCK_NB makes flock return at once instead of waiting for another holder.
    if (::flock(file->get(), LOCK_EX | LOCK_NB) == 0)
        return {State::held, realFolder, {}, std::move(file)};
    if (errno == EWOULDBLOCK)
        return {State::heldElsewhere, realFolder, {}, nullptr};
    return {State::unavailable, realFolder, lastError(), nullptr};
}

void HistoryLock::unlock() const
{
    // m_file is set only in the held state, so otherwise this does nothing.
    if (m_file)
        ::flock(m_file->get(), LOCK_UN);
}

} // namespace tallyro::platform
