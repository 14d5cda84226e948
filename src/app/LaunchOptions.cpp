#include "app/LaunchOptions.h"

#include "platform/DataFolder.h"
#include "platform/UserDefaults.h"

namespace tallyro::app {

LaunchOptions LaunchOptions::read(const QProcessEnvironment &environment,
                                  const platform::UserDefaults &defaults)
{
    LaunchOptions options;
    options.dataDirectory = platform::defaultDataFolder();
    options.trackingEnabled = true;
    const QString folder = defaults.text(dataDirectoryKey).value_or(QString());
    if (!folder.isEmpty())
        options.dataDirectory = folder;
    options.startInExample = defaults.boolean(exampleKey).value_or(false);
    if (environment.contains(testHostVariable)) {
        options.trackingEnabled = false;
        options.startInExample = true;
    }
    return options;
}

LaunchOptions LaunchOptions::fallback()
{
    return {platform::defaultDataFolder(), false, false};
}

} // namespace tallyro::app
