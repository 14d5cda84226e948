// Launch and opening the history, locations, system events, termination, open at login and
// updates.
#include "app/AppModel.h"

#include "app/AppSettings.h"
#include "app/CoordinatorEventStream.h"
#include "app/HistoryOpeningFailure.h"
#include "app/HistoryReleaseWatch.h"
#include "app/LinuxSystemEvents.h"
#include "app/LocationChoiceError.h"
#include "app/MiniWindowController.h"
#include "app/NeedsAccessLine.h"
#include "app/StatementExporter.h"
#include "app/SystemLoginItem.h"
#include "app/UnavailableLoginItem.h"
#include "checking/ChosenFolder.h"
#include "checking/DriveLookup.h"
#include "checking/ErrorDescription.h"
#include "checking/SameWholeDrive.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "history/ImmediateTransaction.h"
#include "history/InFlightNotes.h"
#include "platform/Bookmark.h"
#include "platform/CleanPath.h"
#include "platform/Volumes.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QFileInfo>
#include <QThreadPool>
#include <QUuid>
#include <QWidget>
#include <QtConcurrent>

#include <algorithm>
#include <stdexcept>

namespace tallyro::app {

// Every awaited future or task is named before the co_await: GCC 12 may destroy temporaries of
// a co_await expression (capturing lambdas, copied arguments) twice.

namespace {

using history::HistoryStore;
using history::LocationID;
using history::LocationRecord;
using history::SQLiteConnection;

// The day before which history is pruned: 90 days are kept, today included.
history::LocalDay retentionCutoff(history::LocalDay today, const QTimeZone &zone)
{
    return today.addingDays(-(HistoryStore::historyDays - 1), zone);
}

QCoro::Task<> prune(std::shared_ptr<HistoryStore> store, history::LocalDay cutoff)
{
    QFuture<void> pruned = store->writer().perform(
        [cutoff](SQLiteConnection &connection) { HistoryStore::prune(connection, cutoff); });
    co_await pruned;
}

// What a chosen folder's look-up found on a background thread.
struct FolderFacts {
    checking::DriveLookup drive;
    std::optional<QByteArray> bookmark;
};

// Drive look-ups and bookmarks touch the file system, which may hang on a network mount:
// never on the GUI thread.
QFuture<FolderFacts> folderFacts(QString path, const platform::Volumes &volumes)
{
    return QtConcurrent::run([path, volumes = volumes.held()] {
        checking::DriveLookup drive = checking::DriveLookup::of(path, *volumes);
        // Only a folder on a drive that answered is asked again for its bookmark.
        std::optional<QByteArray> bookmark;
        if (drive.drive)
            bookmark = platform::Bookmark::make(path);
        return FolderFacts{std::move(drive), std::move(bookmark)};
    });
}

// The folder chosen again for the location, asked of its file system: never on the GUI thread.
QFuture<checking::ChosenFolder> chosenAgain(LocationRecord location, QString chosen,
                                            const platform::Volumes &volumes)
{
    return QtConcurrent::run(
        [location = std::move(location), chosen = std::move(chosen), volumes = volumes.held()] {
            return checking::ChosenFolder::judge(chosen, location, *volumes);
        });
}

// Whether a run came to the location: checked it, or found it can't be.
bool reached(const checking::CheckRunSummary &summary, const LocationID &id)
{
    return summary.unavailable.contains(id) || summary.failures.contains(id)
        || std::ranges::find(summary.committed, id, &history::CheckCommit::locationID)
        != summary.committed.end();
}

// Which walks reach which is asked of the file systems on the way, which may hang too: never
// on the GUI thread. One that does not answer fails as the drive look-up does. A whole drive
// is known by its identity first: the tracked whole drive a check would find as it is the
// same drive, wherever either was mounted when it was kept.
QFuture<checking::LocationOverlap> overlapOf(LocationRecord location,
                                             std::vector<LocationRecord> records)
{
    return QtConcurrent::run([location = std::move(location), records = std::move(records)] {
        if (location.kind == history::LocationKind::volume) {
            if (std::optional<LocationID> same = checking::trackedWholeDrive(location, records))
                return checking::LocationOverlap{checking::LocationOverlap::Kind::same,
                                                 {std::move(*same)}};
        }
        const std::optional<checking::LocationOverlap> overlap = checking::LocationOverlap::lookUp(
            location.path, location.volumeID, location.caseSensitive, records);
        if (!overlap)
            throw LocationChoiceError(LocationChoiceError::Case::driveNotAnswering,
                                      location.volumeName);
        return *overlap;
    });
}

// The location with how it relates to the given tracked ones.
QCoro::Task<LocationCandidate> judged(LocationRecord location,
                                      std::vector<LocationRecord> records)
{
    QFuture<checking::LocationOverlap> relating = overlapOf(location, std::move(records));
    checking::LocationOverlap overlap = co_await relating;
    co_return LocationCandidate{std::move(location), std::move(overlap)};
}

LocationChoiceError::Case refusalCase(checking::DriveLookup::Refusal refusal)
{
    switch (refusal) {
    case checking::DriveLookup::Refusal::notLocal:
        return LocationChoiceError::Case::notLocal;
    case checking::DriveLookup::Refusal::notStorage:
        return LocationChoiceError::Case::notStorage;
    case checking::DriveLookup::Refusal::unidentified:
        return LocationChoiceError::Case::unidentified;
    case checking::DriveLookup::Refusal::notAnswering:
        return LocationChoiceError::Case::driveNotAnswering;
    case checking::DriveLookup::Refusal::unreachable:
        break;
    }
    return LocationChoiceError::Case::unreachable;
}

QString newLocationIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString displayName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

// Ends the location's walk in the running check, which would otherwise hold the writer until
// the whole location was walked; the run goes on with the other locations.
QCoro::Task<> endWalk(std::shared_ptr<checking::ScanCoordinator> coordinator, LocationID id)
{
    if (!coordinator)
        co_return;
    try {
        QFuture<void> ending = coordinator->stopLocation(std::move(id));
        co_await ending;
    } catch (...) {
        // The stop goes on: the walk then ends by itself, only later.
    }
}

// Stops a location in one step of the writer, so that no check can commit in between: one
// that never completed a check goes entirely; one with a starting point (perhaps set by a
// check that ended after the caller read the records) keeps its history.
void stopLocation(SQLiteConnection &connection, const LocationID &id, const QDateTime &at)
{
    HistoryStore::discardIfNeverChecked(connection, id);
    const std::vector<LocationRecord> records = HistoryStore::loadLocations(connection);
    const bool stillChecked = std::ranges::any_of(records, [&](const LocationRecord &record) {
        return record.id == id && !record.removedAt;
    });
    if (stillChecked)
        HistoryStore::removeLocation(connection, id, at);
}

} // namespace

// --- Launch and opening the history ---------------------------------------------------------

QCoro::Task<> AppModel::launch()
{
    return launchFor(this);
}

QCoro::Task<> AppModel::launchFor(QPointer<AppModel> model)
{
    if (!model || model->m_hasStarted)
        co_return;
    assertOnGuiThread();
    model->m_hasStarted = true;
    model->installObservers();
    if (model->m_options.startInExample)
        model->enterExample();
    if (model->m_options.trackingEnabled) {
        QCoro::Task<> opening = openHistoryFor(model);
        co_await opening;
    } else if (model->m_mode.is(AppMode::Kind::starting))
        model->enterExample();
}

QCoro::Task<> AppModel::openHistory()
{
    return openHistoryFor(this);
}

QCoro::Task<> AppModel::openHistoryFor(QPointer<AppModel> model)
{
    if (!model || model->m_isShuttingDown || !model->m_options.trackingEnabled
        || model->m_isOpeningHistory || model->m_historyOpen)
        co_return;
    assertOnGuiThread();
    model->m_isOpeningHistory = true;
    std::exception_ptr failure;
    try {
        if (!model->m_options.dataDirectoryRefusal.isEmpty())
            throw std::runtime_error(model->m_options.dataDirectoryRefusal.toStdString());
        // After an opening that failed past this point the store exists: finish that one.
        if (!model->m_store) {
            const QString directory = model->m_options.dataDirectory;
            QFuture<std::shared_ptr<HistoryStore>> opened = QtConcurrent::run(
                [directory] { return std::make_shared<HistoryStore>(directory); });
            std::shared_ptr<HistoryStore> store = co_await opened;
            if (!model)
                co_return;
            // Off the window's thread and awaited by nobody: a folder that doesn't answer
            // keeps its leftover for a later launch, and checks leave it out meanwhile.
            QThreadPool::globalInstance()->start([directory, volumes = model->volumes().held()] {
                history::InFlightNotes(directory).removeLeftovers(*volumes);
            });
            auto events = std::make_shared<CoordinatorEventStream>();
            auto coordinator = std::make_shared<checking::ScanCoordinator>(
                store, directory,
                [events](const checking::CoordinatorEvent &event) { events->send(event); },
                model->volumes());
            model->attach(std::move(store), std::move(coordinator), std::move(events));
        }
        const std::shared_ptr<HistoryStore> store = model->m_store;
        QFuture<void> estimatesSet =
            model->m_coordinator->setEstimatesEnabled(model->m_settings.showsEstimates);
        co_await estimatesSet;
        if (!model)
            co_return;
        QCoro::Task<> pruning =
            prune(store, retentionCutoff(model->clockDay(), model->m_calendar));
        co_await pruning;
        QCoro::Task<> reload = reloadRecordsFor(model);
        co_await reload;
        if (!model)
            co_return;
        model->m_historyOpen = true;
        const AppMode mode =
            model->m_mode.is(AppMode::Kind::example) ? model->m_mode : model->modeByRule();
        // The snapshot is asked for before the mode changes, so that it is read while the
        // window builds the pages of the new mode.
        std::optional<QCoro::Task<>> refreshing;
        if (mode.is(AppMode::Kind::tracking))
            refreshing.emplace(refreshFor(model));
        model->setMode(mode);
        if (refreshing)
            co_await *refreshing;
        QCoro::Task<> ownToday = refreshOwnTodayFor(model);
        co_await ownToday;
        if (!model)
            co_return;
        model->setLoginItemStatus(model->loginItem().status());
        model->restartScheduler(true);
        model->m_isOpeningHistory = false;
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!model)
        co_return;
    // Who holds a history held elsewhere is asked of the kernel by the files' identities.
    const QString directory = model->m_options.dataDirectory;
    QFuture<QString> telling = QtConcurrent::run(
        [failure, directory] { return historyOpeningFailure(failure, directory); });
    const QString why = co_await telling;
    if (!model)
        co_return;
    if (!model->m_mode.is(AppMode::Kind::example))
        model->setMode(AppMode::unavailable(why));
    model->m_isOpeningHistory = false;
    if (isHistoryHeld(failure))
        model->releaseWatch().start();
}

HistoryReleaseWatch &AppModel::releaseWatch()
{
    if (!m_releaseWatch) {
        m_releaseWatch = new HistoryReleaseWatch(m_options.dataDirectory, this);
        connect(m_releaseWatch, &HistoryReleaseWatch::released, this, [this] { openHistory(); });
    }
    return *m_releaseWatch;
}

AppMode AppModel::modeByRule() const
{
    if (!AppSettings::startupSetupCompleted(m_defaults))
        return AppMode::onboarding();
    const bool hasStartingPoint = std::ranges::any_of(
        m_records, [](const LocationRecord &record) { return record.baselineAt.has_value(); });
    return hasStartingPoint ? AppMode::tracking() : AppMode::setup();
}

void AppModel::start()
{
    assertOnGuiThread();
    if (!m_historyOpen) {
        startAfterOpening(this);
        return;
    }
    setScope(history::LocationScope::all());
    // The user's own history opens on today, whatever day was picked in the example; the
    // pages show it empty at once and whole when it has loaded.
    history::HistorySnapshot empty;
    empty.today = clockDay();
    setHistory(std::move(empty));
    selectDay(m_history.today);
    const AppMode mode = modeByRule();
    setMode(mode);
    if (!mode.is(AppMode::Kind::tracking))
        return;
    refreshFor(this);
    if (!hasScheduler())
        restartScheduler(false);
}

QCoro::Task<> AppModel::startAfterOpening(QPointer<AppModel> model)
{
    QCoro::Task<> opening = openHistoryFor(model);
    co_await opening;
    if (model && model->m_historyOpen)
        model->start();
}

QCoro::Task<checking::CheckRunSummary> AppModel::runFirstCheck()
{
    assertOnGuiThread();
    if (m_mode.is(AppMode::Kind::example) || !AppSettings::startupSetupCompleted(m_defaults)
        || !m_coordinator)
        co_return checking::CheckRunSummary{};
    // The model may be gone after the run: hold what is needed by value.
    const QPointer<AppModel> model(this);
    const std::shared_ptr<checking::ScanCoordinator> coordinator = m_coordinator;
    QFuture<checking::CheckRunSummary> run = coordinator->run(true);
    checking::CheckRunSummary summary = co_await run;
    try {
        QCoro::Task<> reload = reloadRecordsFor(model);
        co_await reload;
    } catch (...) {
        // The setup page shows the run's own result; the records follow with the next reload.
    }
    co_return summary;
}

void AppModel::beginTracking()
{
    assertOnGuiThread();
    if (!AppSettings::startupSetupCompleted(m_defaults))
        return;
    setMode(AppMode::tracking());
    refreshFor(this);
    // The first check has just run: the next one is an interval away.
    restartScheduler(false);
}

// --- Locations ------------------------------------------------------------------------------

std::vector<QString> AppModel::notices() const
{
    std::vector<QString> lines;
    if (!m_mode.is(AppMode::Kind::tracking))
        return lines;
    for (const LocationRecord &record : activeRecords()) {
        const QString name = ui::isolatedName(ui::oneLineName(record.name));
        if (record.status == history::LocationStatus::needsAccess)
            lines.push_back(NeedsAccessLine::of(name, m_accessHindrances.of(record.id)));
        else if (record.status == history::LocationStatus::disconnected)
            lines.push_back(tr("Reconnect %1 to continue checking.").arg(name));
        // A check that failed is never left to read as done.
        else if (const std::optional<QString> failure = m_checkFailures.of(record.id))
            lines.push_back(ui::oneLineName(*failure));
    }
    if (!m_unreadable.empty())
        lines.push_back(tr("Some folders couldn't be checked. Your last results are still "
                           "available."));
    return lines;
}

QCoro::Task<LocationCandidate> AppModel::candidate(QString folderPath)
{
    const QPointer<AppModel> model(this);
    const QString path = platform::cleanAbsolutePath(folderPath);
    QFuture<FolderFacts> lookUp = folderFacts(path, volumes());
    const FolderFacts facts = co_await lookUp;
    if (!facts.drive.drive)
        throw LocationChoiceError(refusalCase(facts.drive.refusal), facts.drive.silentDriveName);
    if (!model)
        co_return LocationCandidate{};
    const checking::DriveInfo &drive = *facts.drive.drive;
    // A bind mount's mount point shows a folder of the drive: it is chosen as a folder.
    if (drive.mountsDriveRoot && (path == drive.mountPath || path == drive.scanPath)) {
        QCoro::Task<LocationCandidate> whole =
            judged(model->makeLocationRecord(drive), model->m_records);
        co_return co_await whole;
    }
    LocationRecord record;
    record.id = LocationID{newLocationIdentifier()};
    record.name = displayName(path);
    record.path = path;
    record.scanPath = path;
    record.kind = history::LocationKind::folder;
    record.volumeID = drive.id;
    record.volumeName = drive.name;
    record.caseSensitive = drive.caseSensitive;
    record.bookmark = facts.bookmark;
    record.addedAt = model->now();
    QCoro::Task<LocationCandidate> folder = judged(std::move(record), model->m_records);
    co_return co_await folder;
}

QCoro::Task<LocationCandidate> AppModel::driveCandidate(checking::DriveInfo drive)
{
    QCoro::Task<LocationCandidate> whole = judged(makeLocationRecord(drive), m_records);
    co_return co_await whole;
}

LocationRecord AppModel::makeLocationRecord(const checking::DriveInfo &drive) const
{
    LocationRecord record;
    record.id = LocationID{newLocationIdentifier()};
    record.name = drive.name;
    record.path = drive.mountPath;
    record.scanPath = drive.scanPath;
    record.kind = history::LocationKind::volume;
    record.volumeID = drive.id;
    record.volumeName = drive.name;
    record.caseSensitive = drive.caseSensitive;
    record.addedAt = now();
    record.subvolume = drive.subvolume;
    return record;
}

QString AppModel::locationName(const LocationID &id) const
{
    const std::optional<LocationRecord> found = record(id);
    return found ? found->name : tr("this location");
}

std::optional<LocationRecord> AppModel::record(const LocationID &id) const
{
    const auto found = std::ranges::find(m_records, id, &LocationRecord::id);
    if (found == m_records.end())
        return std::nullopt;
    return *found;
}

const platform::Volumes &AppModel::volumes() const
{
    return m_volumes ? *m_volumes : platform::Volumes::system();
}

void AppModel::refuseInExample() const
{
    if (m_mode.is(AppMode::Kind::example))
        throw LocationChoiceError(LocationChoiceError::Case::exampleMode);
}

QCoro::Task<> AppModel::addLocation(LocationCandidate candidate)
{
    assertOnGuiThread();
    refuseInExample();
    if (!m_store)
        throw LocationChoiceError(LocationChoiceError::Case::historyClosed);
    const QPointer<AppModel> model(this);
    // One inclusion at a time, each judged against the records the one before it left: the
    // same drive chosen twice in quick succession is stored once.
    SerialTurns::Place place = m_locationAdditions.take();
    co_await place.ready;
    if (!model)
        co_return;
    const LocationRecord &record = candidate.record;
    QFuture<checking::LocationOverlap> relating = overlapOf(record, model->m_records);
    const checking::LocationOverlap overlap = co_await relating;
    if (!model)
        co_return;
    model->refuseInExample();
    using Overlap = checking::LocationOverlap::Kind;
    if (overlap.kind == Overlap::same || overlap.kind == Overlap::inside)
        co_return;
    std::vector<LocationID> contained;
    if (overlap.kind == Overlap::contains)
        contained = overlap.locations;
    // The contained locations stop and the new one is stored in one transaction: when the
    // store refuses the new record, the user keeps the locations they had.
    const std::shared_ptr<HistoryStore> store = model->m_store;
    QFuture<void> added = store->writer().perform(
        [record, contained, at = model->now()](SQLiteConnection &connection) {
            history::inImmediateTransaction(connection, [&] {
                for (const LocationID &id : contained)
                    stopLocation(connection, id, at);
                HistoryStore::insertLocation(connection, record);
            });
        });
    co_await added;
    QCoro::Task<> reload = reloadRecordsFor(model);
    co_await reload;
    if (model && model->m_mode.is(AppMode::Kind::tracking)) {
        QCoro::Task<> refreshing = refreshFor(model);
        co_await refreshing;
        // The new location gets its starting point at once.
        if (model)
            model->restartScheduler(true);
    }
}

QCoro::Task<> AppModel::stopTracking(LocationID id, bool refreshing)
{
    return stopTrackingFor(this, std::move(id), refreshing);
}

QCoro::Task<> AppModel::stopTrackingFor(QPointer<AppModel> model, LocationID id,
                                        bool refreshing)
{
    if (!model)
        co_return;
    assertOnGuiThread();
    model->refuseInExample();
    if (!model->m_store || !model->record(id))
        co_return;
    const std::shared_ptr<HistoryStore> store = model->m_store;
    const QDateTime at = model->now();
    // Queued before the walk is told to end, so that it runs right after that walk and
    // ahead of the walk of the run's next location.
    QFuture<void> stopped = store->writer().perform(
        [id, at](SQLiteConnection &connection) { stopLocation(connection, id, at); });
    QCoro::Task<> walkEnded = endWalk(model->m_coordinator, id);
    co_await walkEnded;
    co_await stopped;
    QCoro::Task<> reload = reloadRecordsFor(model);
    co_await reload;
    if (!model)
        co_return;
    if (model->activeRecords().empty())
        model->stopScheduler();
    if (refreshing && model->m_mode.is(AppMode::Kind::tracking)) {
        QCoro::Task<> refreshed = refreshFor(model);
        co_await refreshed;
    }
}

QCoro::Task<AccessRestoration> AppModel::restoreAccess(LocationID id, QString folderPath)
{
    using Kind = AccessRestoration::Kind;
    assertOnGuiThread();
    refuseInExample();
    const std::optional<LocationRecord> stored = record(id);
    if (!m_store || !stored)
        co_return AccessRestoration{};
    const QPointer<AppModel> model(this);
    const std::shared_ptr<HistoryStore> store = m_store;
    const QString path = platform::cleanAbsolutePath(folderPath);
    QFuture<checking::ChosenFolder> judgingChoice = chosenAgain(*stored, path, volumes());
    const checking::ChosenFolder chosenFolder = co_await judgingChoice;
    switch (chosenFolder.verdict) {
    case checking::ChosenFolder::Verdict::cover:
        // Whatever covers the folder, a check finds the location there again once it goes.
        co_return AccessRestoration{Kind::coveredByMount, {}};
    case checking::ChosenFolder::Verdict::mountsChanging:
        throw LocationChoiceError(LocationChoiceError::Case::mountsChanging);
    case checking::ChosenFolder::Verdict::folder:
        break;
    }
    const checking::DriveLookup &drive = chosenFolder.drive;
    if (!drive.drive)
        throw LocationChoiceError(refusalCase(drive.refusal), drive.silentDriveName);
    // Only the drive must match: the folder may have been moved or renamed on it.
    if (drive.drive->id != stored->volumeID)
        co_return AccessRestoration{Kind::otherDrive, {}};
    if (!model)
        co_return AccessRestoration{};
    LocationRecord moved = *stored;
    moved.name = displayName(path);
    moved.path = path;
    moved.scanPath = path;
    std::vector<LocationRecord> others = model->m_records;
    std::erase_if(others, [&](const LocationRecord &other) { return other.id == id; });
    QCoro::Task<LocationCandidate> judging = judged(std::move(moved), std::move(others));
    LocationCandidate chosen = co_await judging;
    if (chosen.overlap.kind != checking::LocationOverlap::Kind::none)
        co_return AccessRestoration{Kind::overlaps, std::move(chosen)};
    if (!model)
        co_return AccessRestoration{};
    // A run going on read the location at its old place: it leaves it as it is, so that it
    // never stores that the location needs access after it was chosen again.
    QCoro::Task<> leftOut = endWalk(model->m_coordinator, id);
    co_await leftOut;
    // The bookmark of the very folder judged, never of a second look at its path.
    QFuture<void> updated = store->writer().perform(
        [id, path, bookmark = chosenFolder.bookmark](SQLiteConnection &connection) {
            HistoryStore::updateAccess(connection, path, path, bookmark, id);
            HistoryStore::setStatus(connection, history::LocationStatus::active, id);
        });
    co_await updated;
    QCoro::Task<> reload = reloadRecordsFor(model);
    co_await reload;
    if (!model)
        co_return AccessRestoration{Kind::restored, {}};
    // What hindered it at its old place says nothing of the folder chosen.
    if (model->m_accessHindrances.forget(id))
        emit model->accessHindrancesChanged();
    // The rows show the folder chosen at once, and a check of it follows.
    if (model->m_mode.is(AppMode::Kind::tracking)) {
        QCoro::Task<> refreshing = refreshFor(model);
        co_await refreshing;
    }
    checkChosenAgainFor(model, id);
    co_return AccessRestoration{Kind::restored, {}};
}

QCoro::Task<> AppModel::checkChosenAgainFor(QPointer<AppModel> model, LocationID id)
{
    // A run that was going when the folder was chosen left the location out: one of its own
    // follows that one.
    for (int run = 0; run < 2; ++run) {
        if (!model || !model->checksCanRun() || model->m_settings.checksPaused)
            co_return;
        const std::shared_ptr<checking::ScanCoordinator> coordinator = model->m_coordinator;
        try {
            QFuture<checking::CheckRunSummary> running = coordinator->run(true);
            const checking::CheckRunSummary summary = co_await running;
            if (summary.cancelled || reached(summary, id))
                co_return;
        } catch (...) {
            // A run reports its failures in its summary and never fails as a whole.
            co_return;
        }
    }
}

// --- System events and termination ----------------------------------------------------------

void AppModel::setSystemEvents(std::unique_ptr<SystemEvents> events)
{
    m_systemEvents = std::move(events);
}

void AppModel::installObservers()
{
    assertOnGuiThread();
    if (m_observersInstalled)
        return;
    m_observersInstalled = true;
    if (!m_systemEvents)
        m_systemEvents = std::make_unique<LinuxSystemEvents>();
    // Connected with the model as context: once it is gone, nothing is delivered.
    const SystemEvents *events = m_systemEvents.get();
    connect(events, &SystemEvents::dayChanged, this, [this] { handleDayChange(); });
    connect(events, &SystemEvents::timeZoneChanged, this, [this] { handleDayChange(); });
    connect(events, &SystemEvents::woke, this, [this] {
        if (!m_isShuttingDown)
            handleWake();
    });
    connect(events, &SystemEvents::mounted, this, [this] { handleVolumeChange(true); });
    connect(events, &SystemEvents::unmounted, this, [this] { handleVolumeChange(false); });
}

QCoro::Task<> AppModel::handleDayChange()
{
    return handleDayChangeFor(this);
}

QCoro::Task<> AppModel::handleDayChangeFor(QPointer<AppModel> model)
{
    if (!model)
        co_return;
    model->m_calendar = platform::SystemTimeZone::current();
    if (const std::shared_ptr<HistoryStore> store = model->m_store) {
        try {
            QCoro::Task<> pruning =
                prune(store, retentionCutoff(model->clockDay(), model->m_calendar));
            co_await pruning;
        } catch (...) {
            // The next day change or opening prunes again.
        }
    }
    QCoro::Task<> refreshing = refreshTodayAndPagesFor(model);
    co_await refreshing;
}

void AppModel::handleWake()
{
    if (!m_settings.checksPaused)
        restartScheduler(true);
}

void AppModel::handleVolumeChange(bool mounted)
{
    assertOnGuiThread();
    // Mounts come in storms: those heard while one is handled are handled together after it,
    // the pages' drive lists included.
    if (!m_pendingVolumeChange) {
        VolumeChange &change = m_pendingVolumeChange.emplace();
        for (const LocationRecord &record : activeRecords()) {
            if (record.status == history::LocationStatus::disconnected)
                change.disconnected.push_back(record.id);
        }
    }
    m_pendingVolumeChange->mounted = m_pendingVolumeChange->mounted || mounted;
    if (!m_isHandlingVolumeChange)
        handleVolumeChangeFor(this);
}

QCoro::Task<> AppModel::handleVolumeChangeFor(QPointer<AppModel> model)
{
    model->m_isHandlingVolumeChange = true;
    for (;;) {
        // The rest of a storm gathers meanwhile.
        QCoro::Task<> settling = QCoro::sleepFor(volumeChangeSettleTime);
        co_await settling;
        if (!model || !model->m_pendingVolumeChange)
            break;
        const VolumeChange change = *std::exchange(model->m_pendingVolumeChange, std::nullopt);
        emit model->drivesChanged();
        if (!model->m_coordinator)
            continue;
        const std::shared_ptr<checking::ScanCoordinator> coordinator = model->m_coordinator;
        try {
            QFuture<void> statuses = coordinator->refreshStatuses();
            co_await statuses;
            QCoro::Task<> reload = reloadRecordsFor(model);
            co_await reload;
        } catch (...) {
            // The statuses shown stay until the next reload succeeds.
        }
        if (!model)
            co_return;
        // A location found again since is no longer said to be hidden or moved.
        if (model->m_accessHindrances.keepNeedingAccess(model->m_records))
            emit model->accessHindrancesChanged();
        const std::vector<LocationRecord> active = model->activeRecords();
        const bool cameBack = std::ranges::any_of(active, [&](const LocationRecord &record) {
            return record.status == history::LocationStatus::active
                && std::ranges::find(change.disconnected, record.id) != change.disconnected.end();
        });
        if (cameBack && change.mounted && !model->m_settings.checksPaused) {
            // Not awaited: the changes heard during the run are handled as they come.
            runChecksFor(model);
        } else if (model->m_mode.is(AppMode::Kind::tracking)) {
            QCoro::Task<> refreshing = refreshFor(model);
            co_await refreshing;
        }
    }
    if (model)
        model->m_isHandlingVolumeChange = false;
}

QCoro::Task<> AppModel::prepareForTermination()
{
    assertOnGuiThread();
    m_isShuttingDown = true;
    stopScheduler();
    if (m_miniWindow && m_miniWindow->panel())
        m_miniWindow->panel()->hide();
    const QPointer<AppModel> model(this);
    // A statement being written is stopped and its hidden file removed before the store goes.
    if (m_exporter) {
        QCoro::Task<> exportEnded = m_exporter->cancelAndWait();
        co_await exportEnded;
        if (!model)
            co_return;
    }
    const std::shared_ptr<checking::ScanCoordinator> coordinator = model->m_coordinator;
    const std::shared_ptr<HistoryStore> store = model->m_store;
    if (coordinator) {
        try {
            QFuture<void> cancelled = coordinator->cancel();
            co_await cancelled;
        } catch (...) {
            // Cancelling has nothing to report.
        }
    }
    if (store) {
        try {
            QFuture<void> checkpointed = store->writer().perform(
                [](SQLiteConnection &connection) { HistoryStore::checkpoint(connection); });
            co_await checkpointed;
        } catch (...) {
            // The write-ahead log is folded in at the next opening instead.
        }
    }
}

// --- Open at login and updates --------------------------------------------------------------

LoginItemControlling &AppModel::loginItem()
{
    if (!m_loginItem) {
        if (m_options.trackingEnabled)
            m_loginItem = std::make_unique<SystemLoginItem>();
        else
            m_loginItem = std::make_unique<UnavailableLoginItem>();
    }
    return *m_loginItem;
}

void AppModel::setLoginItem(std::unique_ptr<LoginItemControlling> control)
{
    m_loginItem = std::move(control);
}

void AppModel::setLoginItemStatus(LoginItemStatus status)
{
    assign(m_loginItemStatus, std::move(status), &AppModel::loginItemStatusChanged);
}

std::optional<QString> AppModel::setOpensAtLogin(bool enabled)
{
    assertOnGuiThread();
    std::optional<QString> message;
    try {
        loginItem().setEnabled(enabled);
    } catch (...) {
        message = tr("Open at login couldn't be changed. %1")
                      .arg(checking::errorDescription(std::current_exception()));
    }
    setLoginItemStatus(loginItem().status());
    return message;
}

UpdateController &AppModel::updates()
{
    if (!m_updates)
        setUpdates(std::make_unique<UpdateController>(m_options.trackingEnabled));
    return *m_updates;
}

void AppModel::setUpdates(std::unique_ptr<UpdateController> updates)
{
    m_updates = std::move(updates);
    m_updates->setBusyTest(
        [model = QPointer<AppModel>(this)] { return model && model->m_checking.has_value(); });
    // A relaunch held back during the run may go on once the run has ended.
    connect(this, &AppModel::checkRunEnded, m_updates.get(),
            &UpdateController::releasePostponedInstall);
}

} // namespace tallyro::app
