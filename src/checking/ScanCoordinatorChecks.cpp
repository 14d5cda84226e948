// The per-location loop of a check run.
#include "checking/ScanCoordinator.h"

#include "checking/AccessLookUp.h"
#include "checking/CapacityReader.h"
#include "checking/DecisionThreads.h"
#include "checking/DriveNotAnsweringError.h"
#include "checking/ErrorDescription.h"
#include "checking/FollowOverlap.h"
#include "history/CancellationError.h"
#include "history/HistoryStore.h"
#include "history/ImmediateTransaction.h"
#include "history/LocationStoppedError.h"
#include "history/ScanError.h"
#include "history/SilentFileSystemError.h"
#include "platform/SystemTimeZone.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDateTime>
#include <QPromise>
#include <QTimeZone>

#include <memory>
#include <optional>
#include <utility>

namespace tallyro::checking {

namespace {

QString folderChangedMessage()
{
    return QCoreApplication::translate(
        "ScanCoordinator", "The folder changed during the check. It will be checked again.");
}

} // namespace

QCoro::Task<> ScanCoordinator::checkLocations(std::vector<history::LocationRecord> records,
                                              const Exclusions &excluded, Flag flag,
                                              CheckRunSummary &summary)
{
    // Decided side by side: a drive that does not answer holds up its own locations only,
    // while the others are checked in stored order.
    std::vector<Pending> pending = startLookUps(std::move(records));
    std::size_t walks = 0;
    // The mounts as the last walk left them, taken when a decision first needs them.
    std::shared_ptr<const platform::Volumes> afterLastWalk;
    while (!pending.empty()) {
        if (flag->isRaised()) {
            summary.cancelled = true;
            break;
        }
        std::erase_if(pending, [this](const Pending &each) {
            if (!wasStopped(each.record.id))
                return false;
            forget(each.lookUp);
            return true;
        });
        if (pending.empty())
            break;
        QCoro::Task<Pending> taking = takeDecided(pending, walks, afterLastWalk);
        Pending next = co_await std::move(taking);
        QCoro::Task<std::optional<AccessState>> deciding =
            decided(next.lookUp, next.record.id, &summary);
        const std::optional<AccessState> access = co_await std::move(deciding);
        // Given up on when the run was cancelled: the location was not checked.
        if (next.lookUp->wasGivenUp()) {
            summary.cancelled = true;
            break;
        }
        if (!access)
            continue;
        QCoro::Task<AccessState> judging = keptApart(next.record, *access);
        const AccessState judged = co_await std::move(judging);
        if (judged.kind == AccessState::Kind::ready) {
            ++walks;
            afterLastWalk.reset();
        }
        QCoro::Task<bool> checking =
            checkLocation(std::move(next.record), judged, excluded, flag, summary);
        if (!co_await std::move(checking)) {
            summary.cancelled = true;
            break;
        }
    }
    for (const Pending &each : pending)
        forget(each.lookUp);
}

QCoro::Task<bool> ScanCoordinator::checkLocation(history::LocationRecord record,
                                                 AccessState access,
                                                 const Exclusions &excluded, Flag flag,
                                                 CheckRunSummary &summary)
{
    // The mounts changed under the decision: the location stays as it was for this run.
    if (access.kind == AccessState::Kind::undecided)
        co_return true;
    if (access.kind != AccessState::Kind::ready) {
        // Written on every run, so the stored word is right even after a failed write.
        QCoro::Task<> marking =
            markUnavailable(record.id, statusFor(access), summary, access.hindrance);
        co_await std::move(marking);
        co_return true;
    }
    // A whole drive included before subvolumes were kept learns its own where it was found:
    // at its own mount path, so from then on it is found wherever that subvolume is mounted.
    // It takes the name that tells it from the other subvolumes, as the drive list does.
    const bool learnsSubvolume = !record.subvolume && access.subvolume;
    if (access.path != record.path || access.scanPath != record.scanPath
        || access.refreshedBookmark || learnsSubvolume) {
        record.path = access.path;
        record.scanPath = access.scanPath;
        if (access.refreshedBookmark)
            record.bookmark = access.refreshedBookmark;
        if (learnsSubvolume) {
            record.subvolume = access.subvolume;
            if (access.driveName)
                record.name = record.volumeName = *access.driveName;
        }
        QFuture<void> updating = m_store->writer().perform(
            [record, learnsSubvolume](history::SQLiteConnection &connection) {
                history::inImmediateTransaction(connection, [&] {
                    history::HistoryStore::updateAccess(connection, record.path,
                                                        record.scanPath, record.bookmark,
                                                        record.id);
                    if (learnsSubvolume)
                        history::HistoryStore::learnSubvolume(connection, *record.subvolume,
                                                              record.name, record.id);
                });
            });
        try {
            co_await updating;
        } catch (...) {
            // The location is still checked where it was found; the next run stores it.
        }
    }

    send({CoordinatorEvent::Started{record.id, record.name}});

    // The walk has a flag of its own, so that stopping this location ends its walk alone.
    const Flag walk = beginWalk(record.id, flag);
    QFuture<history::CheckCommit> checking = m_store->recordCheck(
        record, rulesFor(record, excluded, access), walk, platform::SystemTimeZone::current(),
        &QDateTime::currentDateTimeUtc,
        [record, volumes = &m_volumes] {
            return CapacityReader::read(record, QDateTime::currentDateTimeUtc(), *volumes);
        },
        [onEvent = m_onEvent, id = record.id,
         name = record.name](const history::ScanProgress &progress) {
            onEvent({CoordinatorEvent::Progress{id, name, progress}});
        });

    std::optional<history::ScanError::Kind> scanFailure;
    try {
        history::CheckCommit commit = co_await checking;
        summary.committed.push_back(std::move(commit));
    } catch (const history::CancellationError &) {
        // Unless the whole run was cancelled, the user stopped this location alone.
        if (flag->isRaised())
            co_return false;
    } catch (const history::LocationStoppedError &) {
        // The user stopped the location while it was checked: nothing to report.
    } catch (const history::ScanError &error) {
        scanFailure = error.kind();
    } catch (const history::SilentFileSystemError &) {
        // Nothing of the walk was kept; the next run tries the location again.
        summary.failures[record.id] = DriveNotAnsweringError(record.volumeName).description();
    } catch (...) {
        summary.failures[record.id] = errorDescription(std::current_exception());
    }
    if (scanFailure == history::ScanError::Kind::accessDenied) {
        QCoro::Task<> marking =
            markUnavailable(record.id, history::LocationStatus::needsAccess, summary);
        co_await std::move(marking);
    } else if (scanFailure == history::ScanError::Kind::missing) {
        QCoro::Task<> mapping = mapMissingFolder(record, summary);
        co_await std::move(mapping);
    }
    co_return true;
}

QCoro::Task<AccessState> ScanCoordinator::keptApart(history::LocationRecord record,
                                                    AccessState access)
{
    if (!isFollow(record, access))
        co_return access;
    QFuture<std::vector<history::LocationRecord>> reading = m_store->locations();
    std::vector<history::LocationRecord> tracked;
    try {
        tracked = co_await reading;
    } catch (...) {
        // Not judged, so not taken: the location stays as it was for now.
        co_return AccessState::undecided();
    }
    std::erase_if(tracked, [](const history::LocationRecord &each) {
        return each.removedAt.has_value();
    });
    auto judged = std::make_shared<QPromise<AccessState>>();
    judged->start();
    QFuture<AccessState> judging = judged->future();
    DecisionThreads::run([judged, record = std::move(record), access = std::move(access),
                          tracked = std::move(tracked)] {
        judged->addResult(withoutOverlappingFollow(record, access, tracked));
        judged->finish();
    });
    co_return co_await judging;
}

QCoro::Task<> ScanCoordinator::mapMissingFolder(const history::LocationRecord &record,
                                                CheckRunSummary &summary)
{
    QCoro::Task<std::optional<AccessState>> lookingUp = accessOf(record, &summary);
    const std::optional<AccessState> access = co_await std::move(lookingUp);
    if (!access || access->kind == AccessState::Kind::undecided)
        co_return;
    // Still there: the walk met a folder that was replaced or moved while it ran.
    if (access->kind == AccessState::Kind::ready) {
        summary.failures[record.id] = folderChangedMessage();
        co_return;
    }
    QCoro::Task<> marking =
        markUnavailable(record.id, statusFor(*access), summary, access->hindrance);
    co_await std::move(marking);
}

QCoro::Task<> ScanCoordinator::markUnavailable(const history::LocationID &id,
                                               history::LocationStatus status,
                                               CheckRunSummary &summary,
                                               AccessState::Hindrance hindrance)
{
    QCoro::Task<> storing = storeStatus(id, status);
    co_await std::move(storing);
    summary.unavailable[id] = status;
    if (status == history::LocationStatus::needsAccess)
        summary.hindrances[id] = hindrance;
}

} // namespace tallyro::checking
