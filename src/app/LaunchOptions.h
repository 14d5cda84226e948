#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace tallyro::platform {
class UserDefaults;
}

namespace tallyro::app {

// How this process runs: where the history lives and whether it shows the example history.
struct LaunchOptions {
    static inline const QString dataDirectoryKey = QStringLiteral("TallyroDataDirectory");
    static inline const QString exampleKey = QStringLiteral("TallyroExample");
    // Present in the environment of a test host: no tracking, example history only.
    static inline const QString testHostVariable = QStringLiteral("XCTestConfigurationFilePath");

    // A clean absolute path: a relative setting is resolved against the working directory
    // when read.
    QString dataDirectory;
    bool startInExample = false;
    bool trackingEnabled = true;
    // Why the data folder setting cannot be used as given; while set, the history stays
    // closed rather than living in another folder.
    QString dataDirectoryRefusal;

    bool operator==(const LaunchOptions &) const = default;

    // From the user defaults (launch arguments included) and the environment.
    static LaunchOptions read(const QProcessEnvironment &environment,
                              const platform::UserDefaults &defaults);
    // What a model built without options assumes: the default folder and no tracking.
    static LaunchOptions fallback();
};

} // namespace tallyro::app
