#pragma once

#include <QByteArray>
#include <QString>

namespace tallyro::platform {

// A file the kernel writes as it is read (under /proc), whole; empty when it can't be read.
QByteArray kernelText(const QString &path);

} // namespace tallyro::platform
