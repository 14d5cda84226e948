/*
 * Decides from tracking and the build's settings whether updates are offered and, when they are,
 * gets the updater from the factory and wires it here. It mirrors the updater's automatic-check
 * and can-check values, emitting a signal on each change, and keeps the relaunch's resume action
 * while the busy test answers true.
 */
#include "app/UpdateController.h"

#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

namespace tallyro::app {

namespace {

// The scheme exactly as written: QUrl lowers its case.
QString writtenScheme(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    return scheme.match(address).captured(1);
}

std::optional<QString> feedAddress(const QVariantMap &settings)
{
    const QVariant value = settings.value(UpdateController::feedAddressKey);
    // A missing key or a non-string value counts as no address.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString address = value.toString();
    if (!QUrl(address, QUrl::StrictMode).isValid())
        return std::nullopt;
    return address;
}

// Spaces and tabs at either end go; line breaks stay.
QString withoutOuterSpaces(const QString &text)
{
    static const QRegularExpression outer(QStringLiteral("^[ \\t]+|[ \\t]+$"));
    return QString(text).remove(outer);
}

QString signingKey(const QVariantMap &settings)
{
    const QVariant value = settings.value(UpdateController::signingKeyKey);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

QVariantMap UpdateController::buildSettings()
{
    // With empty values availability answers notConfigured, since an empty address has no https
    // scheme to match.
    return {{feedAddressKey, QStringLiteral(TALLYRO_UPDATE_FEED_URL)},
            {signingKeyKey, QStringLiteral(TALLYRO_UPDATE_SIGNING_KEY)}};
}

UpdaterFactory UpdateController::buildUpdaterFactory()
{
    return [](const QString &, const QString &) { return std::unique_ptr<Updater>(); };
}

std::optional<UpdateController::Unavailable>
UpdateController::availability(bool trackingEnabled, bool isDevelopmentBuild,
                               const QVariantMap &settings)
{
    // Checked first, so tracking being off is reported as developmentBuild even when the settings
    // are also missing.
    if (!trackingEnabled || isDevelopmentBuild)
        return Unavailable::developmentBuild;
    const std::optional<QString> feed = feedAddress(settings);
    if (!feed || writtenScheme(*feed) != QStringLiteral("https"))
        return Unavailable::notConfigured;
    if (withoutOuterSpaces(signingKey(settings)).isEmpty())
        return Unavailable::notConfigured;
    return std::nullopt;
}

UpdateController::UpdateController(bool trackingEnabled, const QVariantMap &settings,
                                   const UpdaterFactory &factory, QObject *parent)
    : QObject(parent), m_unavailable(availability(trackingEnabled, false, settings))
{
    // Never a development build here, so tracking and settings decide; while unavailable there is
    // no updater and no host.
    if (m_unavailable)
        return;
    m_updater = factory(*feedAddress(settings), signingKey(settings));
    if (!m_updater) {
        m_unavailable = Unavailable::notConfigured;
        return;
    }
    m_feedHost = QUrl(*feedAddress(settings)).host();
    // The updater may outlive a question it asked: answer "relaunch now" once we are gone.
    m_updater->setRelaunchQuestion([owner = QPointer(this)](std::function<void()> resume) {
        return owner && owner->shouldPostponeRelaunch(std::move(resume));
    });
    // Takes the framework's stored setting; since the updater already agrees, nothing is written
    // back to it.
    setChecksAutomatically(m_updater->automaticallyChecksForUpdates());
    m_updater->observeCanCheckForUpdates([owner = QPointer(this)] {
        if (owner)
            owner->readCanCheckForUpdates();
    });
    readCanCheckForUpdates();
}

UpdateController::~UpdateController() = default;

void UpdateController::setChecksAutomatically(bool automatically)
{
    if (m_checksAutomatically != automatically) {
        m_checksAutomatically = automatically;
        emit checksAutomaticallyChanged();
    }
    if (m_updater && m_updater->automaticallyChecksForUpdates() != automatically)
        m_updater->setAutomaticallyChecksForUpdates(automatically);
}

std::optional<QDateTime> UpdateController::lastUpdateCheckDate() const
{
    return m_updater ? m_updater->lastUpdateCheckDate() : std::nullopt;
}

void UpdateController::checkForUpdates()
{
    if (m_updater)
        m_updater->checkForUpdates();
}

void UpdateController::setBusyTest(std::function<bool()> isBusy)
{
    m_isBusy = std::move(isBusy);
}

bool UpdateController::shouldPostponeRelaunch(std::function<void()> resume)
{
    // While busy, the resume action replaces any earlier one, and answering true makes the updater
    // wait.
    const bool busy = m_isBusy();
    if (busy)
        m_postponedInstall = std::move(resume);
    return busy;
}

void UpdateController::releasePostponedInstall()
{
    // Still busy: the held action stays, and a later call after the next check ends tries again.
    if (!m_postponedInstall || m_isBusy())
        return;
    // Cleared before it runs: the install may ask again.
    std::exchange(m_postponedInstall, nullptr)();
}

void UpdateController::readCanCheckForUpdates()
{
    // Runs only with an updater: the constructor calls it after making one, and the observer
    // belongs to that updater.
    const bool canCheck = m_updater->canCheckForUpdates();
    if (canCheck != m_canCheckForUpdates) {
        m_canCheckForUpdates = canCheck;
        emit canCheckForUpdatesChanged();
    }
}

} // namespace tallyro::app
