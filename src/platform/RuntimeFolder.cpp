#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace tallyro::platform {

bool isPrivateFolder(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
           && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::optional<QString> privateRuntimeFolder(const QProcessEnvironment &environment,
                                            const QString &fallbackBase)
{
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    const QString fallback =
        QDir(fallbackBase).filePath(QStringLiteral("tallyro-%1").arg(::geteuid()));
    // An existing folder is taken only as it stands: one that someone else made, or a link,
    // is refused rather than changed.
    ::mkdir(QFile::encodeName(fallback).constData(), S_IRWXU);
    if (isPrivateFolder(fallback))
        return fallback;
    return std::nullopt;
}

} // namespace tallyro::platform
