#include "HistoryClaim.h"

#include "platform/EndingLockHolder.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace tallyro::shell {

namespace {

// The process that holds the lock starts listening right after taking it: a launch that
// comes in between finds no listener yet and asks again a few times.
constexpr int askAttempts = 10;
constexpr unsigned long askPauseMilliseconds = 100;

bool askWhileStarting(const SingleInstance &running)
{
    for (int attempt = 0; attempt < askAttempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(askPauseMilliseconds);
        const SingleInstance::Answer answer = running.askRunningToShow();
        if (answer != SingleInstance::Answer::noListener)
            return answer == SingleInstance::Answer::shown;
    }
    return false;
}

} // namespace

HistoryClaim HistoryClaim::make(const QString &dataFolder, bool usesHistory,
                                const QProcessEnvironment &environment)
{
    HistoryClaim claim;
    if (usesHistory) {
        claim.m_lock.emplace(platform::HistoryLock::acquire(dataFolder));
        claim.m_realFolder = claim.m_lock->realFolder();
    } else {
        const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
        claim.m_realFolder = canonical.isEmpty() ? dataFolder : canonical;
    }
    const std::optional<QString> path =
        SingleInstance::socketPath(claim.m_realFolder, environment);
    const auto lockState = claim.m_lock ? claim.m_lock->state()
                                        : platform::HistoryLock::State::unavailable;
    if (lockState == platform::HistoryLock::State::heldElsewhere) {
        claim.m_lock.reset();
        claim.m_outcome = path && askWhileStarting(SingleInstance(*path)) ? Outcome::handedOver
                                                                          : Outcome::refused;
        claim.m_holderIsEnding =
            claim.m_outcome == Outcome::refused
            && platform::isLockHeldByEndingProcess(
                QDir(claim.m_realFolder).filePath(platform::HistoryLock::fileName()));
        return claim;
    }
    if (lockState == platform::HistoryLock::State::unavailable && path
        && SingleInstance(*path).askRunningToShow() == SingleInstance::Answer::shown) {
        claim.m_outcome = Outcome::handedOver;
        return claim;
    }
    if (path) {
        claim.m_instance = std::make_unique<SingleInstance>(*path);
        if (!claim.m_instance->listen())
            claim.m_instance.reset();
    }
    return claim;
}

HistoryClaim::~HistoryClaim()
{
    if (m_givingUp)
        giveUp();
}

void HistoryClaim::giveUp()
{
    const std::lock_guard guard(*m_givingUp);
    // The socket first: no next launch listens on its path while the lock is held. Each in a
    // call of its own, which returns before anything else is closed.
    m_instance.reset();
    m_lock.reset();
}

void HistoryClaim::giveUpBeforeForcedEnd()
{
    // Kept until the process ends: a normal end that comes late must not close what by then
    // may be the next launch's socket.
    m_givingUp->lock();
    if (m_instance)
        m_instance->removeSocketFile();
    if (m_lock)
        m_lock->unlock();
}

QString HistoryClaim::refusalText() const
{
    // The heading agrees with the detail: a process that was ended is no Tallyro that is open.
    if (m_holderIsEnding)
        return QCoreApplication::translate(
            "HistoryClaim", "A Tallyro process that was ended still holds this history.");
    return QCoreApplication::translate("HistoryClaim",
                                       "Tallyro is already open with this history.");
}

QString HistoryClaim::refusalDetail() const
{
    const char *const detail = m_holderIsEnding
        ? QT_TRANSLATE_NOOP("HistoryClaim",
                            "The Tallyro process that used the data folder \u201c%1\u201d was "
                            "ended, but it is still waiting for a drive or share that stopped "
                            "answering. It ends once that answers; then open Tallyro again.")
        : QT_TRANSLATE_NOOP("HistoryClaim",
                            "Another Tallyro process is using the data folder \u201c%1\u201d "
                            "and didn't answer. Quit it, then open Tallyro again.");
    return QCoreApplication::translate("HistoryClaim", detail)
        .arg(ui::isolatedPath(ui::oneLineName(m_realFolder)));
}

} // namespace tallyro::shell
