#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace tallyro::platform {

// The one file of the user's settings: Tallyro/Tallyro.ini under the user's configuration
// folder. Earlier versions kept the mini window's frame in a second file, Tallyro.conf,
// beside it; its keys move over once.
class SettingsFile {
public:
    static std::unique_ptr<QSettings> standard();
    // The second file of earlier versions.
    static std::unique_ptr<QSettings> earlierFile();

    // Copies `key` from `earlier` into `settings` unless `settings` has it already, then
    // drops it from `earlier`, and the whole earlier file once it holds nothing more.
    static void moveKey(QSettings &earlier, QSettings &settings, const QString &key);
};

} // namespace tallyro::platform
