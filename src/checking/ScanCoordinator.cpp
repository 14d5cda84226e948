#include "checking/ScanCoordinator.h"

#include "checking/AccessLookUp.h"
#include "checking/DriveNotAnsweringError.h"
#include "checking/ErrorDescription.h"
#include "history/HistoryStore.h"
#include "history/InFlightNotes.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPromise>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

// Store futures and tasks are made in a statement of their own and awaited by name: GCC 12
// mishandles the lifetime of temporaries inside a co_await expression (a double destruction).

namespace tallyro::checking {

namespace {

// Runs a task to its end and hands its result or its error to the promise. Started and
// forgotten: it catches everything itself.
template<typename T>
QCoro::Task<> settle(std::shared_ptr<QPromise<T>> promise, QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            promise->addResult(co_await std::move(task));
    } catch (...) {
        promise->setException(std::current_exception());
    }
    promise->finish();
}

// Whether a look-up of the two records decides alike from the same mounts.
bool decidesAlike(const history::LocationRecord &one, const history::LocationRecord &other)
{
    return one.path == other.path && one.scanPath == other.scanPath && one.kind == other.kind
        && one.volumeID == other.volumeID && one.bookmark == other.bookmark
        && one.subvolume == other.subvolume && one.status == other.status;
}

template<typename T>
std::shared_ptr<QPromise<T>> startedPromise()
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

} // namespace

ScanCoordinator::ScanCoordinator(std::shared_ptr<history::HistoryStore> store,
                                 QString historyDirectory, EventCallback onEvent,
                                 const platform::Volumes &volumes,
                                 std::chrono::milliseconds walkSilenceLimit)
    : m_store(std::move(store))
    , m_historyDirectory(std::move(historyDirectory))
    , m_onEvent(std::move(onEvent))
    , m_volumes(volumes)
    , m_walkSilenceLimit(walkSilenceLimit)
    , m_patientVolumes(volumes.withAnswerLimit(walkSilenceLimit))
    , m_context(new QObject)
{
    m_thread.setObjectName(QStringLiteral("Tallyro.checking.coordinator"));
    m_context->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
}

ScanCoordinator::~ScanCoordinator()
{
    // Waiting on the coordinator thread for itself would never end.
    Q_ASSERT(QThread::currentThread() != &m_thread);
    // Once the thread has stopped no coroutine of ours can resume, so the members may go.
    cancel().waitForFinished();
    m_thread.quit();
    m_thread.wait();
}

template<typename T, typename Body>
QFuture<T> ScanCoordinator::onCoordinatorThread(Body body)
{
    auto promise = startedPromise<T>();
    QFuture<T> future = promise->future();
    QMetaObject::invokeMethod(
        m_context,
        [promise, body = std::move(body)]() mutable {
            if constexpr (std::is_void_v<std::invoke_result_t<Body &>>) {
                body();
                promise->finish();
            } else {
                settle(promise, body());
            }
        },
        Qt::QueuedConnection);
    return future;
}

QFuture<CheckRunSummary> ScanCoordinator::run(bool checks)
{
    return onCoordinatorThread<CheckRunSummary>([this, checks] { return startOrJoin(checks); });
}

QFuture<void> ScanCoordinator::cancel()
{
    return onCoordinatorThread<void>([this] { return cancelOnThread(); });
}

QFuture<void> ScanCoordinator::stop()
{
    return onCoordinatorThread<void>([this] { cancelRun(); });
}

QFuture<void> ScanCoordinator::stopLocation(history::LocationID id)
{
    return onCoordinatorThread<void>([this, id = std::move(id)] {
        if (!m_running)
            return;
        m_stoppedLocations.insert(id);
        if (m_walkCancellation && m_walkingLocation == id)
            m_walkCancellation->raise();
    });
}

QFuture<void> ScanCoordinator::setEstimatesEnabled(bool enabled)
{
    return onCoordinatorThread<void>([this, enabled] { m_estimatesEnabled = enabled; });
}

QFuture<void> ScanCoordinator::disableEstimates()
{
    return onCoordinatorThread<void>([this] { return disableEstimatesOnThread(); });
}

QFuture<void> ScanCoordinator::refreshStatuses()
{
    return onCoordinatorThread<void>([this] { return refreshStatusesOnThread(); });
}

QCoro::Task<CheckRunSummary> ScanCoordinator::startOrJoin(bool checks)
{
    // A run in progress answers every caller, whatever it asked for.
    if (m_running) {
        QFuture<CheckRunSummary> running = *m_running;
        co_return co_await running;
    }

    auto flag = std::make_shared<history::CancellationFlag>();
    m_cancellation = flag;
    m_stoppedLocations.clear();
    auto promise = startedPromise<CheckRunSummary>();
    m_running = promise->future();
    QFuture<CheckRunSummary> running = *m_running;
    settle(promise, performRun(checks, flag));

    CheckRunSummary summary = co_await running;
    // Only the starting caller clears the run; until then a new request still joins it.
    m_running.reset();
    m_cancellation.reset();
    m_walkCancellation.reset();
    co_return summary;
}

QCoro::Task<> ScanCoordinator::cancelOnThread()
{
    cancelRun();
    if (m_running) {
        QFuture<CheckRunSummary> running = *m_running;
        co_await running;
    }
}

QCoro::Task<CheckRunSummary> ScanCoordinator::performRun(bool checks, Flag flag)
{
    // Watched before the recorded statements are read: a statement recorded in between was
    // announced until then. What earlier processes left in flight is left out until a
    // launch or a walk removes it.
    std::shared_ptr<const history::FilesInFlight::Watch> inFlight =
        history::FilesInFlight::watch(history::InFlightNotes(m_historyDirectory).leftovers());
    CheckRunSummary summary;
    std::vector<history::LocationRecord> records;
    std::vector<history::ExportedFile> exported;
    try {
        QFuture<std::vector<history::LocationRecord>> reading = m_store->locations();
        records = co_await reading;
        QFuture<std::vector<history::ExportedFile>> readingExports =
            m_store->reader().perform(&history::HistoryStore::exportedFiles);
        exported = co_await readingExports;
    } catch (...) {
        summary.failures[history::LocationID{}] = errorDescription(std::current_exception());
        send({CoordinatorEvent::Finished{summary}});
        co_return summary;
    }
    std::erase_if(records, [](const history::LocationRecord &record) {
        return record.removedAt.has_value();
    });
    // A statement known on its drive is left out there alone, wherever the drive is mounted:
    // another drive mounted at its path holds the user's own files.
    std::vector<QString> exportedPaths;
    std::vector<history::ExcludedPlaces::OnDrive> onDrives;
    for (history::ExportedFile &file : exported) {
        if (file.onDrive)
            onDrives.push_back({std::move(*file.onDrive), std::move(file.path)});
        else
            exportedPaths.push_back(std::move(file.path));
    }
    // What earlier processes left in flight is left out wherever its drive is mounted too.
    for (const history::LeftoverFile &leftover : inFlight->leftovers()) {
        if (std::optional<platform::DrivePlace> place = leftover.noted.fileOnDrive())
            onDrives.push_back({std::move(*place)});
    }
    // Listed once: every check and every estimate of this run leaves the same places out,
    // each followed only when a walk that may meet it needs it, so that finding them waits for
    // no drive that holds none of the locations.
    const Exclusions excluded{
        history::ExcludedPlaces(
            history::defaultExclusionURLs(m_historyDirectory, exportedPaths, QDir::homePath()),
            std::move(onDrives)),
        std::move(inFlight)};

    if (checks) {
        QCoro::Task<> checking = checkLocations(std::move(records), excluded, flag, summary);
        co_await std::move(checking);
    }
    // A cancelled run never estimates: its flag is raised.
    if (m_estimatesEnabled && !flag->isRaised()) {
        QCoro::Task<> estimating = runEstimates(summary, flag, excluded);
        co_await std::move(estimating);
    }

    send({CoordinatorEvent::Finished{summary}});
    co_return summary;
}

QCoro::Task<> ScanCoordinator::refreshStatusesOnThread()
{
    std::vector<history::LocationRecord> records;
    QFuture<std::vector<history::LocationRecord>> reading = m_store->locations();
    try {
        records = co_await reading;
    } catch (...) {
        co_return;
    }
    // One picture for the whole batch of mount events that asked for this.
    const std::shared_ptr<const platform::MountPicture> picture = m_volumes.followsPicture()
        ? m_patientVolumes->freshPicture()
        : nullptr;
    std::erase_if(m_decidedFrom, [&](const auto &decided) {
        return std::ranges::none_of(records, [&](const history::LocationRecord &record) {
            return record.id == decided.first && !record.removedAt;
        });
    });
    // Decided side by side, so a drive that does not answer holds up no other location.
    QList<QFuture<void>> refreshed;
    for (history::LocationRecord &record : records) {
        if (!record.removedAt)
            refreshed.append(refreshStatus(std::move(record), picture));
    }
    QFuture<QList<QFuture<void>>> all = QtFuture::whenAll(refreshed.begin(), refreshed.end());
    co_await all;
}

QFuture<void>
ScanCoordinator::refreshStatus(history::LocationRecord record,
                               std::shared_ptr<const platform::MountPicture> picture)
{
    const history::LocationID id = record.id;
    if (const auto found = m_statusRefreshes.find(id); found != m_statusRefreshes.end()) {
        StatusRefresh &refresh = found->second;
        refresh.record = std::move(record);
        refresh.picture = std::move(picture);
        if (!refresh.next)
            refresh.next = startedPromise<void>();
        return refresh.next->future();
    }
    auto current = startedPromise<void>();
    m_statusRefreshes.emplace(
        id, StatusRefresh{std::move(record), std::move(picture), current, nullptr});
    refreshUntilAnswered(id);
    return current->future();
}

QCoro::Task<> ScanCoordinator::refreshUntilAnswered(history::LocationID id)
{
    std::optional<history::LocationStatus> stored;
    for (;;) {
        history::LocationRecord record = m_statusRefreshes.at(id).record;
        std::shared_ptr<const platform::MountPicture> picture = m_statusRefreshes.at(id).picture;
        // A record read before this loop stored the status knows only the earlier one.
        const history::LocationStatus known = stored.value_or(record.status);
        QCoro::Task<history::LocationStatus> storing =
            storeDecidedStatus(std::move(record), known, std::move(picture));
        stored = co_await std::move(storing);
        StatusRefresh &refresh = m_statusRefreshes.at(id);
        refresh.current->finish();
        if (!refresh.next) {
            m_statusRefreshes.erase(id);
            co_return;
        }
        refresh.current = std::exchange(refresh.next, nullptr);
    }
}

QCoro::Task<history::LocationStatus>
ScanCoordinator::storeDecidedStatus(history::LocationRecord record, history::LocationStatus known,
                                    std::shared_ptr<const platform::MountPicture> picture)
{
    const history::LocationID id = record.id;
    record.status = known;
    if (picture) {
        const auto decided = m_decidedFrom.find(id);
        if (decided != m_decidedFrom.end() && decidesAlike(decided->second.record, record)
            && decided->second.mounts
                == LocationMounts::of(decided->second.record, decided->second.access, *picture))
            co_return known;
    }
    m_decidedFrom.erase(id);
    try {
        QCoro::Task<std::optional<AccessState>> deciding = accessOf(record, nullptr, picture);
        const std::optional<AccessState> access = co_await std::move(deciding);
        if (!access || access->kind == AccessState::Kind::undecided)
            co_return known;
        const history::LocationStatus status = statusFor(*access);
        if (status != known) {
            QCoro::Task<> storing = storeStatus(id, status);
            co_await std::move(storing);
        }
        // The window says why, as after a check.
        if (access->kind == AccessState::Kind::needsAccess)
            send({CoordinatorEvent::NeedsAccess{id, access->hindrance}});
        if (picture) {
            record.status = status;
            LocationMounts mounts = LocationMounts::of(record, *access, *picture);
            m_decidedFrom.insert_or_assign(
                id, DecidedFrom{std::move(record), *access, std::move(mounts)});
        }
        co_return status;
    } catch (...) {
        // The status keeps its stored word; the next refresh or run decides it again.
        co_return known;
    }
}

QCoro::Task<> ScanCoordinator::storeStatus(history::LocationID id, history::LocationStatus status)
{
    QFuture<void> writing =
        m_store->writer().perform([status, id](history::SQLiteConnection &connection) {
            history::HistoryStore::setStatus(connection, status, id);
        });
    try {
        co_await writing;
    } catch (...) {
        // The stored status keeps its previous word; the next run writes it again.
    }
}

void ScanCoordinator::cancelRun()
{
    if (m_cancellation)
        m_cancellation->raise();
    for (const std::shared_ptr<AccessLookUp> &lookUp : m_pendingLookUps)
        lookUp->giveUp();
    if (m_walkCancellation)
        m_walkCancellation->raise();
}

ScanCoordinator::Flag ScanCoordinator::beginWalk(const history::LocationID &id, const Flag &run)
{
    m_walkingLocation = id;
    m_walkCancellation = std::make_shared<history::CancellationFlag>();
    if (run->isRaised() || wasStopped(id))
        m_walkCancellation->raise();
    return m_walkCancellation;
}

bool ScanCoordinator::wasStopped(const history::LocationID &id) const
{
    return m_stoppedLocations.contains(id);
}

history::LocationStatus ScanCoordinator::statusFor(const AccessState &access)
{
    switch (access.kind) {
    case AccessState::Kind::ready:
        return history::LocationStatus::active;
    case AccessState::Kind::disconnected:
        return history::LocationStatus::disconnected;
    case AccessState::Kind::needsAccess:
    case AccessState::Kind::undecided:
        break;
    }
    return history::LocationStatus::needsAccess;
}

QCoro::Task<std::optional<AccessState>>
ScanCoordinator::accessOf(history::LocationRecord record, CheckRunSummary *summary,
                          std::shared_ptr<const platform::MountPicture> picture)
{
    const bool onlyGivenPicture = picture != nullptr;
    std::shared_ptr<const platform::Volumes> volumes = picture
        ? m_patientVolumes->withPicture(std::move(picture))
        : m_patientVolumes->withFreshPicture();
    QCoro::Task<std::optional<AccessState>> deciding = decided(
        startLookUp(record, std::move(volumes), onlyGivenPicture), record.id, summary);
    const std::optional<AccessState> access = co_await std::move(deciding);
    if (!access)
        co_return std::nullopt;
    QCoro::Task<AccessState> judging = keptApart(std::move(record), *access);
    co_return co_await std::move(judging);
}

std::vector<ScanCoordinator::Pending>
ScanCoordinator::startLookUps(std::vector<history::LocationRecord> records)
{
    // One picture of the mounts for all of them.
    const std::shared_ptr<const platform::Volumes> volumes = m_patientVolumes->withFreshPicture();
    std::vector<Pending> pending;
    pending.reserve(records.size());
    for (history::LocationRecord &record : records) {
        std::shared_ptr<AccessLookUp> lookUp = startLookUp(record, volumes);
        pending.push_back({std::move(record), std::move(lookUp)});
    }
    return pending;
}

std::shared_ptr<AccessLookUp>
ScanCoordinator::startLookUp(const history::LocationRecord &record,
                             std::shared_ptr<const platform::Volumes> volumes,
                             bool onlyGivenPicture)
{
    auto lookUp = std::make_shared<AccessLookUp>(record, std::move(volumes), onlyGivenPicture);
    m_pendingLookUps.push_back(lookUp);
    return lookUp;
}

QCoro::Task<std::optional<AccessState>>
ScanCoordinator::decided(std::shared_ptr<AccessLookUp> lookUp, history::LocationID id,
                         CheckRunSummary *summary)
{
    QFuture<std::optional<AccessState>> deciding = lookUp->result();
    std::optional<AccessState> access;
    std::exception_ptr failure;
    try {
        access = co_await deciding;
    } catch (const DriveNotAnsweringError &error) {
        if (summary)
            summary->failures[id] = error.description();
    } catch (...) {
        failure = std::current_exception();
    }
    std::erase(m_pendingLookUps, lookUp);
    if (failure)
        std::rethrow_exception(failure);
    co_return access;
}

QCoro::Task<ScanCoordinator::Pending>
ScanCoordinator::takeDecided(std::vector<Pending> &pending, std::size_t walks,
                             std::shared_ptr<const platform::Volumes> &afterLastWalk)
{
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> goAheadAt;
    for (;;) {
        // The decisions still to come of the locations before the first one decided.
        QList<QFuture<std::optional<AccessState>>> awaited;
        bool isDecidingAgain = false;
        auto decided = pending.end();
        for (auto each = pending.begin(); each != pending.end(); ++each) {
            const bool hasCome = each->lookUp->result().isFinished();
            // A decision given up on (the run was cancelled) is not made again.
            if (hasCome && (each->walksBefore == walks || each->lookUp->wasGivenUp())) {
                decided = each;
                break;
            }
            if (hasCome) {
                // One at a time, in its turn: each is decided again at most once a walk.
                if (isDecidingAgain)
                    continue;
                isDecidingAgain = true;
                if (!afterLastWalk)
                    afterLastWalk = m_patientVolumes->withFreshPicture();
                forget(each->lookUp);
                each->lookUp = startLookUp(each->record, afterLastWalk);
                each->walksBefore = walks;
            }
            awaited.append(each->lookUp->result());
        }
        if (decided != pending.end()) {
            const Clock::time_point now = Clock::now();
            if (!goAheadAt)
                goAheadAt = now + turnPatience;
            if (awaited.isEmpty() || now >= *goAheadAt) {
                Pending taken = std::move(*decided);
                pending.erase(decided);
                co_return taken;
            }
            awaited.append(settledAfter(
                std::chrono::ceil<std::chrono::milliseconds>(*goAheadAt - now)));
        }
        QFuture<QtFuture::WhenAnyResult<std::optional<AccessState>>> any =
            QtFuture::whenAny(awaited.begin(), awaited.end());
        co_await any;
    }
}

QFuture<std::optional<AccessState>> ScanCoordinator::settledAfter(std::chrono::milliseconds delay)
{
    auto promise = startedPromise<std::optional<AccessState>>();
    QTimer::singleShot(delay, m_context, [promise] {
        promise->addResult(std::nullopt);
        promise->finish();
    });
    return promise->future();
}

void ScanCoordinator::forget(const std::shared_ptr<AccessLookUp> &lookUp)
{
    lookUp->giveUp();
    std::erase(m_pendingLookUps, lookUp);
}

history::ScanRules ScanCoordinator::rulesFor(const history::LocationRecord &record,
                                             const Exclusions &excluded,
                                             const AccessState &access) const
{
    history::ScanRules rules(record.scanPath, record.kind == history::LocationKind::volume,
                             excluded.places, access.folder, m_volumes, record.volumeID);
    rules.filesInFlight = excluded.filesInFlight;
    rules.silenceLimit = m_walkSilenceLimit;
    return rules;
}

void ScanCoordinator::send(CoordinatorEvent event) const
{
    m_onEvent(event);
}

} // namespace tallyro::checking
