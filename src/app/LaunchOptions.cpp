/*
 * Reads the launch options from user defaults and the environment, starting from the default data
 * folder with tracking on. Also gives the fallback used by models built without options.
 */
#include "app/LaunchOptions.h"

#include "platform/CleanPath.h"
#include "platform/DataFolder.h"
#include "platform/UserDefaults.h"
#include "ui/foundation/IsolatedText.h"

#include <QCoreApplication>

namespace tallyro::app {

LaunchOptions LaunchOptions::read(const QProcessEnvironment &environment,
                                  const platform::UserDefaults &defaults)
{
    LaunchOptions options;
    options.dataDirectory = platform::defaultDataFolder();
    options.trackingEnabled = true;
    // An absent or empty setting keeps the default folder; any other value is made clean and
    // absolute.
    const QString folder = defaults.text(dataDirectoryKey).value_or(QString());
    // The refusal below is set alongside this path, not in place of it, so dataDirectory still
    // holds the cleaned setting.
    if (!folder.isEmpty())
        options.dataDirectory = platform::cleanAbsolutePath(folder);
    // Bytes that are not UTF-8 reach us as U+FFFD: that path would name another folder.
    if (folder.contains(QChar::ReplacementCharacter))
        options.dataDirectoryRefusal =
            QCoreApplication::translate("LaunchOptions",
                                        "The data folder \u201c%1\u201d given as %2 can't be "
                                        "used because its path isn't valid UTF-8.")
                .arg(ui::isolatedPath(folder), dataDirectoryKey);
    // The example flag is off when the setting is absent.
    options.startInExample = defaults.boolean(exampleKey).value_or(false);
    // A test host overrides both settings whatever the defaults say, even an example flag
    // explicitly set to false.
    if (environment.contains(testHostVariable)) {
        options.trackingEnabled = false;
        options.startInExample = true;
    }
    return options;
}

LaunchOptions LaunchOptions::fallback()
{
    // In field order: the default folder, example off, tracking off, and no refusal.
    return {platform::defaultDataFolder(), false, false, {}};
}

} // namespace tallyro::app
