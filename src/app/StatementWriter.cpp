#include "app/StatementWriter.h"

#include "app/StatementFileError.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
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

} // namespace

QString StatementWriter::temporaryPath(const QString &destination)
{
    const QFileInfo file(destination);
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + u'.'
        + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".partial");
}

StatementWriter::StatementWriter(QString destination)
    : m_destination(std::move(destination)), m_temporary(temporaryPath(m_destination))
{
    m_handle = ::open(encodedPath(m_temporary).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_handle < 0)
        throw StatementFileError::noPermission(m_destination);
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
