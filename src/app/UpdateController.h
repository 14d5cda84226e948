#pragma once

#include "app/Updater.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace tallyro::app {

// Decides whether updates are offered, runs the updater when they are, mirrors two of its
// settings for the settings page and the menus, and holds back the relaunch after an
// installed update while a check is running, so no check is cut short. GUI thread only.
class UpdateController final : public QObject {
    Q_OBJECT

public:
    enum class Unavailable {
        // Tracking is off, or this is a development build: it never replaces itself.
        developmentBuild,
        // No usable feed address or signing key (or no update framework) in this build.
        notConfigured,
    };

    // The keys of the build's update settings.
    static inline const QString feedAddressKey = QStringLiteral("TallyroUpdateFeedURL");
    static inline const QString signingKeyKey = QStringLiteral("TallyroUpdatePublicKey");

    // The feed address and signing key this build was configured with (empty by default).
    static QVariantMap buildSettings();
    // The update framework of this build: none.
    static UpdaterFactory buildUpdaterFactory();

    static std::optional<Unavailable> availability(bool trackingEnabled, bool isDevelopmentBuild,
                                                   const QVariantMap &settings);

    explicit UpdateController(bool trackingEnabled, const QVariantMap &settings = buildSettings(),
                              const UpdaterFactory &factory = buildUpdaterFactory(),
                              QObject *parent = nullptr);
    ~UpdateController() override;

    const std::optional<Unavailable> &unavailable() const noexcept { return m_unavailable; }
    // The host of the update feed; empty while updates are unavailable.
    const QString &feedHost() const noexcept { return m_feedHost; }
    bool canCheckForUpdates() const noexcept { return m_canCheckForUpdates; }
    bool checksAutomatically() const noexcept { return m_checksAutomatically; }
    // Passed on to the updater when its setting differs.
    void setChecksAutomatically(bool automatically);
    std::optional<QDateTime> lastUpdateCheckDate() const;
    // The user's check; does nothing without an updater.
    void checkForUpdates();

    // Whether the application is busy (a check is running); answers false until set.
    void setBusyTest(std::function<bool()> isBusy);
    // The updater's question before its relaunch: holds the relaunch back while busy, keeping
    // only the latest resume action.
    bool shouldPostponeRelaunch(std::function<void()> resume);
    bool hasPostponedInstall() const noexcept { return static_cast<bool>(m_postponedInstall); }
    // Called when a check run has ended: lets a held-back relaunch go on unless still busy.
    void releasePostponedInstall();

signals:
    void canCheckForUpdatesChanged();
    void checksAutomaticallyChanged();

private:
    void readCanCheckForUpdates();

    std::optional<Unavailable> m_unavailable;
    QString m_feedHost;
    bool m_canCheckForUpdates = false;
    bool m_checksAutomatically = false;
    std::function<bool()> m_isBusy = [] { return false; };
    std::unique_ptr<Updater> m_updater;
    std::function<void()> m_postponedInstall;
};

} // namespace tallyro::app
