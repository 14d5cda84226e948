#include "platform/RenameWithoutReplacing.h"

#include "platform/FileDescriptor.h"

#include <QFile>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tallyro::platform {

namespace {

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

bool refusesRenameFlags(int error)
{
    return error == EINVAL || error == ENOSYS;
}

bool refusesHardLinks(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// The empty file made here is the only one the rename may replace.
std::error_code renameOverClaimedName(const QByteArray &from, const QByteArray &to)
{
    {
        const FileDescriptor claim(
            ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
        if (claim.get() < 0)
            return lastError();
    }
    if (::rename(from.constData(), to.constData()) == 0)
        return {};
    const std::error_code error = lastError();
    ::unlink(to.constData());
    return error;
}

} // namespace

std::error_code renameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(),
                    RENAME_NOREPLACE)
        == 0)
        return {};
    if (!refusesRenameFlags(errno))
        return lastError();
    // A hard link fails on an existing name just as the flag does.
    if (::link(source.constData(), target.constData()) == 0) {
        // The file is whole under its new name; an old name left behind is only a second one.
        ::unlink(source.constData());
        return {};
    }
    if (!refusesHardLinks(errno))
        return lastError();
    return renameOverClaimedName(source, target);
}

} // namespace tallyro::platform
