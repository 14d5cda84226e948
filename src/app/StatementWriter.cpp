#include "app/StatementWriter.h"

#include "app/StatementFileError.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <climits>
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

StatementWriter::StatementWriter(QString destination)
    : m_destination(std::move(destination)), m_temporary(temporaryPath(m_destination))
{
    m_handle = ::open(encodedPath(m_temporary).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_handle < 0)
        throw StatementFileError::system(errno, m_destination);
    m_buffer = byteOrderMark + StorageStatement::headerLine().toUtf8();
}

StatementWriter::~StatementWriter()
{
    if (!m_ended)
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
    qsizetype written = 0;
    while (written < m_buffer.size()) {
        const ssize_t result = ::write(m_handle, m_buffer.constData() + written,
                                       static_cast<size_t>(m_buffer.size() - written));
        if (result < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            m_buffer.remove(0, written);
            throw StatementFileError::system(error, m_destination);
        }
        written += result;
    }
    m_buffer.clear();
}

void StatementWriter::finish()
{
    flush();
    // A replaced statement keeps the permissions the user gave the old file.
    struct stat existing {};
    if (::stat(encodedPath(m_destination).constData(), &existing) == 0
        && S_ISREG(existing.st_mode))
        ::fchmod(m_handle, existing.st_mode & 07777);
    // On disk before it takes the destination's name, so a crash leaves the old file or
    // the whole new one.
    if (::fsync(m_handle) != 0)
        throw StatementFileError::system(errno, m_destination);
    const int handle = m_handle;
    m_handle = -1;
    if (::close(handle) != 0)
        throw StatementFileError::system(errno, m_destination);
    if (::rename(encodedPath(m_temporary).constData(), encodedPath(m_destination).constData())
        != 0)
        throw StatementFileError::system(errno, m_destination);
    m_ended = true;
}

void StatementWriter::cancel() noexcept
{
    closeHandle();
    ::unlink(encodedPath(m_temporary).constData());
    m_ended = true;
}

void StatementWriter::closeHandle()
{
    if (m_handle >= 0)
        ::close(m_handle);
    m_handle = -1;
}

} // namespace tallyro::app
