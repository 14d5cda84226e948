#pragma once

#include "checking/AccessState.h"
#include "checking/CheckRunSummary.h"
#include "checking/CoordinatorEvent.h"
#include "checking/LocationMounts.h"
#include "history/CancellationFlag.h"
#include "history/FilesInFlight.h"
#include "history/LocationID.h"
#include "history/LocationRecord.h"
#include "history/LocationStatus.h"
#include "history/ScanRules.h"
#include "history/SilentDevices.h"
#include "platform/MountPicture.h"
#include "platform/Volumes.h"

#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThread>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tallyro::history {
class HistoryStore;
}

namespace tallyro::checking {

class AccessLookUp;

// Runs the checks of the tracked locations, one run at a time, and estimates the history
// before tracking began. Its state lives on a thread of its own, so that drive look-ups
// and access tests never run on the GUI thread: every operation may be called from any
// thread, hops onto the coordinator thread and answers through a QFuture, in the order
// the calls were made. It runs no SQL itself; every store access goes through the store's
// queues.
class ScanCoordinator {
public:
    using EventCallback = std::function<void(const CoordinatorEvent &)>;

    // How long a location whose access is decided waits for the decisions of the locations
    // before it, so that checks keep the stored order: far above what a drive that answers
    // takes, far below what a walk waits for one that does not.
    static constexpr std::chrono::milliseconds turnPatience{3000};

    // historyDirectory is kept out of every check. onEvent is called on the coordinator
    // thread and, for progress, on the thread of the check's walk: it must accept calls from
    // any thread and must not block. volumes must outlive the coordinator. A walk whose
    // file system gives no answer for walkSilenceLimit fails as its drive not answering, and
    // so does a location whose drive gives its look-up no answer for as long.
    ScanCoordinator(std::shared_ptr<history::HistoryStore> store, QString historyDirectory,
                    EventCallback onEvent,
                    const platform::Volumes &volumes = platform::Volumes::system(),
                    std::chrono::milliseconds walkSilenceLimit =
                        history::SilentDevices::silenceLimit);
    // Cancels the run in progress and waits for its end before the thread stops.
    ~ScanCoordinator();
    ScanCoordinator(const ScanCoordinator &) = delete;
    ScanCoordinator &operator=(const ScanCoordinator &) = delete;

    // Checks every location and then may estimate (checks true), or only estimates.
    // A caller that arrives while a run is going gets that run's summary. Never fails.
    QFuture<CheckRunSummary> run(bool checks);
    // Raises the running run's flag and finishes once that run has ended.
    QFuture<void> cancel();
    // The user's stop: raises the running run's flag without waiting for the run's end.
    QFuture<void> stop();
    // The user stopped tracking a location: its walk in the running run ends, or never
    // starts, while the run goes on with the other locations. Finishes once the walk has
    // been told, without waiting for its end; does nothing when no run is going.
    QFuture<void> stopLocation(history::LocationID id);
    QFuture<void> setEstimatesEnabled(bool enabled);
    // Turns estimates off, stops an estimates step that is going, waits for its run and
    // then deletes every stored estimate. A failure to delete them reaches the future.
    QFuture<void> disableEstimates();
    // Re-resolves the access of every location still checked and stores the statuses
    // that changed; failures are dropped. Every look-up of the call answers from one picture
    // of the mounts, taken then. Finishes once each location was decided by a look-up begun
    // after the call, or is known to be decided alike: its record is as it was and the mounts
    // its last decision by a refresh rests on (see LocationMounts), where it found the folder
    // or didn't, are the very same. A location whose look-up is still in flight is not asked
    // again meanwhile: the callers that came are answered together by one look-up after it,
    // from the latest picture.
    QFuture<void> refreshStatuses();

private:
    using Flag = std::shared_ptr<history::CancellationFlag>;
    // What every check and estimate of a run leaves out: places, and the files this process
    // writes while the run goes on.
    struct Exclusions {
        history::ExcludedPlaces places;
        std::shared_ptr<const history::FilesInFlight::Watch> filesInFlight;
    };

    // Posts body to the coordinator thread; the future carries the result of the task that
    // body returns, or finishes once a body that returns nothing has run.
    template<typename T, typename Body>
    QFuture<T> onCoordinatorThread(Body body);

    QCoro::Task<CheckRunSummary> startOrJoin(bool checks);
    QCoro::Task<> cancelOnThread();
    QCoro::Task<> disableEstimatesOnThread();
    QCoro::Task<> refreshStatusesOnThread();

    // A location's status refresh under way: the record its next look-up decides and the
    // picture it answers from, and the callers of the look-up in flight and of the one that
    // follows it, if any was asked for.
    struct StatusRefresh {
        history::LocationRecord record;
        std::shared_ptr<const platform::MountPicture> picture;
        std::shared_ptr<QPromise<void>> current;
        std::shared_ptr<QPromise<void>> next;
    };
    // What a refresh decided a location's status from: its record then, with the status
    // decided, what it found, and the mounts in the picture that this rests on.
    struct DecidedFrom {
        history::LocationRecord record;
        AccessState access;
        LocationMounts mounts;
    };

    // Finishes once a look-up begun after this call has decided the location's status from
    // the picture, or it is known to be decided alike.
    QFuture<void> refreshStatus(history::LocationRecord record,
                                std::shared_ptr<const platform::MountPicture> picture);
    // Decides and stores the location's status until no caller asks for it again.
    QCoro::Task<> refreshUntilAnswered(history::LocationID id);
    // Stores what a look-up from the picture makes of the status, when it differs from
    // `known`; answers the status decided, or `known` when none was or none was needed.
    QCoro::Task<history::LocationStatus>
    storeDecidedStatus(history::LocationRecord record, history::LocationStatus known,
                       std::shared_ptr<const platform::MountPicture> picture);

    // A location whose access is being decided, and how many walks had ended when that began.
    struct Pending {
        history::LocationRecord record;
        std::shared_ptr<AccessLookUp> lookUp;
        std::size_t walksBefore = 0;
    };

    QCoro::Task<CheckRunSummary> performRun(bool checks, Flag flag);
    // The per-location loop of a run; sets `cancelled` when it ends by cancellation.
    QCoro::Task<> checkLocations(std::vector<history::LocationRecord> records,
                                 const Exclusions &excluded, Flag flag,
                                 CheckRunSummary &summary);
    // One location's check from its access; answers false when the run was cancelled at it.
    QCoro::Task<bool> checkLocation(history::LocationRecord record, AccessState access,
                                    const Exclusions &excluded, Flag flag,
                                    CheckRunSummary &summary);
    QCoro::Task<> mapMissingFolder(const history::LocationRecord &record,
                                   CheckRunSummary &summary);
    // Stores the status and lists it in the summary with, for needsAccess, why.
    QCoro::Task<> markUnavailable(const history::LocationID &id, history::LocationStatus status,
                                  CheckRunSummary &summary,
                                  AccessState::Hindrance hindrance =
                                      AccessState::Hindrance::unreachable);
    QCoro::Task<> runEstimates(CheckRunSummary &summary, Flag flag, const Exclusions &excluded);
    // Writes one status on the writer queue; its error is dropped.
    QCoro::Task<> storeStatus(history::LocationID id, history::LocationStatus status);
    // Raises the run's flag and the flag of the walk under way.
    void cancelRun();
    // The flag of one location's walk, which stopLocation raises until the next walk
    // begins; raised at once when the run is cancelled or the location already stopped.
    Flag beginWalk(const history::LocationID &id, const Flag &run);
    bool wasStopped(const history::LocationID &id) const;

    // The status a location is stored with when its access is in this state.
    static history::LocationStatus statusFor(const AccessState &access);
    // Decided on a thread of its own, waiting for the drive as long as a walk would, while the
    // coordinator goes on taking calls. Absent when a drive the decision needs did not answer
    // in time: the location keeps its status, and `failures` of the summary, when one is
    // given, tells why it wasn't checked. Absent at once, too, when the run is cancelled.
    // Answers from the picture given (put off where it is no longer true: see accessState),
    // else from one taken now.
    QCoro::Task<std::optional<AccessState>>
    accessOf(history::LocationRecord record, CheckRunSummary *summary = nullptr,
             std::shared_ptr<const platform::MountPicture> picture = nullptr);
    // The access, or what it is once judged against the other locations as they are stored
    // now, when it follows the folder to another path (see withoutOverlappingFollow).
    QCoro::Task<AccessState> keptApart(history::LocationRecord record, AccessState access);
    // The access decisions of the locations, each begun on a thread of its own, all from one
    // picture of the mounts taken now.
    std::vector<Pending> startLookUps(std::vector<history::LocationRecord> records);
    std::shared_ptr<AccessLookUp>
    startLookUp(const history::LocationRecord &record,
                std::shared_ptr<const platform::Volumes> volumes, bool onlyGivenPicture = false);
    // What a decision that was begun came to, as accessOf tells it.
    QCoro::Task<std::optional<AccessState>> decided(std::shared_ptr<AccessLookUp> lookUp,
                                                    history::LocationID id,
                                                    CheckRunSummary *summary);
    // Takes out the first location, in stored order, whose decision has come, waiting for one
    // when none has. Those before it are waited for up to turnPatience: a drive that does not
    // answer holds up no other's check for longer. A decision that came before one of the
    // `walks` so far ended is made again, from `afterLastWalk`, a picture of the mounts taken
    // once the last walk ended (taken here when still empty): the location is checked from
    // what is true when its turn comes, not from the mounts the run began with, whose mount
    // IDs the kernel may have handed to other mounts since.
    QCoro::Task<Pending> takeDecided(std::vector<Pending> &pending, std::size_t walks,
                                     std::shared_ptr<const platform::Volumes> &afterLastWalk);
    // A decision of nothing, which comes after `delay`.
    QFuture<std::optional<AccessState>> settledAfter(std::chrono::milliseconds delay);
    // Stops waiting for a decision, which then ends alone.
    void forget(const std::shared_ptr<AccessLookUp> &lookUp);
    // A whole drive also skips the file system's own folders at its top. The walk starts
    // only on the device that access found the location on.
    history::ScanRules rulesFor(const history::LocationRecord &record,
                                const Exclusions &excluded, const AccessState &access) const;
    void send(CoordinatorEvent event) const;

    // Fixed at creation.
    std::shared_ptr<history::HistoryStore> m_store;
    QString m_historyDirectory;
    EventCallback m_onEvent;
    const platform::Volumes &m_volumes;
    std::chrono::milliseconds m_walkSilenceLimit;
    // The same volumes, waited for as long as a walk: a drive that answers a walk answers
    // the look-ups before it.
    std::shared_ptr<const platform::Volumes> m_patientVolumes;

    // Touched only on the coordinator thread.
    std::optional<QFuture<CheckRunSummary>> m_running;
    Flag m_cancellation;
    // The location whose walk is queued or running, and that walk's own flag.
    history::LocationID m_walkingLocation;
    Flag m_walkCancellation;
    // The access decisions being waited for (a run's, a refresh's), which a cancellation
    // gives up.
    std::vector<std::shared_ptr<AccessLookUp>> m_pendingLookUps;
    // The locations whose status refresh is under way.
    std::map<history::LocationID, StatusRefresh> m_statusRefreshes;
    // What the latest refresh of each location decided its status from.
    std::map<history::LocationID, DecidedFrom> m_decidedFrom;
    // Locations the user stopped during the run in progress.
    std::set<history::LocationID> m_stoppedLocations;
    bool m_estimatesEnabled = false;
    bool m_isEstimating = false;

    QThread m_thread;
    // Lives on m_thread; the operations are posted to it.
    QObject *m_context = nullptr;
};

} // namespace tallyro::checking
