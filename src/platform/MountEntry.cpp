#include "platform/MountEntry.h"

#include <QStringList>

namespace tallyro::platform {

namespace {

bool listsReadOnly(const QString &options)
{
    return options.split(QLatin1Char(',')).contains(QStringLiteral("ro"));
}

} // namespace

bool MountEntry::isReadOnly() const
{
    return listsReadOnly(mountOptions) || listsReadOnly(superOptions);
}

} // namespace tallyro::platform
