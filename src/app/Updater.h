#pragma once

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

namespace tallyro::app {

// What Tallyro asks of an application-update framework: the framework's running updater.
// It looks for newer versions on its own schedule, installs one only when the user chooses
// it and then relaunches the application. Used on the GUI thread only.
class Updater {
public:
    // Asked before the relaunch that follows an installed update; answering true makes the
    // relaunch wait until `resume` is called.
    using RelaunchQuestion = std::function<bool(std::function<void()> resume)>;

    virtual ~Updater() = default;

    virtual bool canCheckForUpdates() const = 0;
    // Called with every new value of canCheckForUpdates, on the GUI thread.
    virtual void observeCanCheckForUpdates(std::function<void()> changed) = 0;
    // The framework keeps this setting across launches itself.
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool automatically) = 0;
    virtual std::optional<QDateTime> lastUpdateCheckDate() const = 0;
    // A check the user started.
    virtual void checkForUpdates() = 0;
    virtual void setRelaunchQuestion(RelaunchQuestion question) = 0;
};

// Makes and starts the updater for a feed address and signing key; answers none when this
// build has no update framework.
using UpdaterFactory = std::function<std::unique_ptr<Updater>(const QString &feedAddress,
                                                              const QString &signingKey)>;

} // namespace tallyro::app
