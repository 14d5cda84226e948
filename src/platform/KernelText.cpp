/*
 * Reads a whole file at once; a file that can't be opened yields an empty array.
 */
#include "platform/KernelText.h"

#include <QFile>

namespace tallyro::platform {

QByteArray kernelText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tallyro::platform
