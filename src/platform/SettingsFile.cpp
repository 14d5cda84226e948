/*
 * Builds both QSettings objects under the same organisation and application names, INI for the
 * current file and the native format for the earlier one, and carries keys across; a caller opens
 * both, then calls moveKey once for each key to carry over.
 */
#include "platform/SettingsFile.h"

#include <QFile>

namespace tallyro::platform {

namespace {

const QString organisation = QStringLiteral("Tallyro");
const QString application = QStringLiteral("Tallyro");

} // namespace

std::unique_ptr<QSettings> SettingsFile::standard()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation,
                                       application);
}

std::unique_ptr<QSettings> SettingsFile::earlierFile()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       organisation, application);
}

// A value already in settings wins: the earlier copy is then only dropped, not copied.
void SettingsFile::moveKey(QSettings &earlier, QSettings &settings, const QString &key)
{
    if (!earlier.contains(key))
        return;
    if (!settings.contains(key)) {
        settings.setValue(key, earlier.value(key));
        settings.sync();
        // Nothing is dropped unless the value is safely in the one file.
        if (settings.status() != QSettings::NoError)
            return;
    }
    earlier.remove(key);
    earlier.sync();
    // Checked after the sync, so the earlier file goes only once its last key has gone.
    if (earlier.allKeys().isEmpty())
        QFile::remove(earlier.fileName());
}

} // namespace tallyro::platform
