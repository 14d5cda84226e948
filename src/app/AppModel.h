#pragma once

#include "app/AccessHindrances.h"
#include "app/AccessRestoration.h"
#include "app/AppMode.h"
#include "app/AppSettings.h"
#include "app/AppearanceMode.h"
#include "app/CancellationToken.h"
#include "app/CheckActivity.h"
#include "app/CheckFailures.h"
#include "app/Destination.h"
#include "app/ExplorerState.h"
#include "app/ExportPlan.h"
#include "app/LatestRead.h"
#include "app/LaunchOptions.h"
#include "app/LocationCandidate.h"
#include "app/LoginItemControlling.h"
#include "app/LoginItemStatus.h"
#include "app/SerialTurns.h"
#include "app/SystemEvents.h"
#include "app/SchedulerClock.h"
#include "app/TrendRange.h"
#include "app/UpdateController.h"
#include "checking/DriveInfo.h"
#include "checking/CheckRunSummary.h"
#include "checking/CoordinatorEvent.h"
#include "history/CancellationFlag.h"
#include "history/DayRange.h"
#include "history/DayState.h"
#include "history/FileChange.h"
#include "history/FolderRef.h"
#include "history/FolderSummary.h"
#include "history/HistorySnapshot.h"
#include "history/HistorySource.h"
#include "history/LocalDay.h"
#include "history/LocationID.h"
#include "history/LocationRecord.h"
#include "history/LocationScope.h"
#include "history/UnreadableFolder.h"
#include "platform/SystemTimeZone.h"
#include "ui/foundation/TextSize.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHashFunctions>
#include <QObject>
#include <QPointer>
#include <QTimeZone>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tallyro::checking {
class ScanCoordinator;
}
namespace tallyro::example {
class ExampleHistorySource;
}
namespace tallyro::history {
class HistoryStore;
}
namespace tallyro::platform {
class UserDefaults;
class Volumes;
}

namespace tallyro::app {

class CoordinatorEventStream;
class HistoryReleaseWatch;
class MiniWindowController;
class StatementExporter;

// Identifies the selected day's lists: the explorers drop their caches when it changes.
struct SelectedDayDataKey {
    history::LocalDay day;
    history::LocationScope scope;
    std::uint64_t revision = 0;

    bool operator==(const SelectedDayDataKey &) const = default;
};

inline size_t qHash(const SelectedDayDataKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.day, key.scope, key.revision);
}

// The application's one controller. Windows, the menu bar item and the mini window read its
// state and change it only through it. It lives on the GUI thread; every property has a
// change signal that is emitted only when an assignment changes the value, except `history`
// and `lastRun`, which signal every assignment. Its operations are defined by theme:
// AppModel.cpp (state and settings), AppModelTracking.cpp (selection, reloads, automatic
// checks and check events), AppModelLifecycle.cpp (launch and opening the history, locations,
// system events, termination, open at login and updates).
class AppModel final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // Opens nothing and starts no task. With an example history the model starts in example
    // mode showing it; without options it assumes the default folder and no tracking.
    AppModel(std::shared_ptr<example::ExampleHistorySource> example,
             platform::UserDefaults &defaults, std::optional<LaunchOptions> options = {},
             QObject *parent = nullptr);
    ~AppModel() override;

    // --- Observed state --------------------------------------------------------------------
    const AppMode &mode() const { return m_mode; }
    void setMode(AppMode mode);
    const history::HistorySnapshot &history() const { return m_history; }
    void setHistory(history::HistorySnapshot snapshot);

    const std::vector<history::FileChange> &selectedDayChanges() const
    {
        return m_selectedDayChanges;
    }
    void setSelectedDayChanges(std::vector<history::FileChange> changes);
    // Raised by every assignment of the day's changes or estimates, equal lists included.
    std::uint64_t dayChangesRevision() const { return m_dayChangesRevision; }
    const std::vector<history::FolderSummary> &periodContributors() const
    {
        return m_periodContributors;
    }
    void setPeriodContributors(std::vector<history::FolderSummary> contributors);
    const std::vector<history::FileChange> &selectedDayEstimates() const
    {
        return m_selectedDayEstimates;
    }
    void setSelectedDayEstimates(std::vector<history::FileChange> estimates);
    const std::vector<history::FolderSummary> &estimateFolders() const
    {
        return m_estimateFolders;
    }
    void setEstimateFolders(std::vector<history::FolderSummary> folders);
    // True while the day's lists are being read for a day, scope or history that the lists
    // held do not belong to; they are empty then, so no page shows another day's rows, and
    // the pages say that the rows are loading rather than that the day has none.
    bool detailsLoading() const { return m_detailsLoading; }

    Destination destination() const { return m_destination; }
    void setDestination(Destination destination);
    const history::LocationScope &scope() const { return m_scope; }
    void setScope(history::LocationScope scope);
    history::LocalDay selectedDay() const { return m_selectedDay; }
    void setSelectedDay(history::LocalDay day);
    // Day 1 of the month the history calendar shows.
    history::LocalDay calendarMonth() const { return m_calendarMonth; }
    void setCalendarMonth(history::LocalDay month);
    TrendRange range() const { return m_range; }
    void setRange(TrendRange range);
    const ExplorerState &activity() const { return m_activity; }
    void setActivity(ExplorerState state);
    std::int64_t searchFocusRequest() const { return m_searchFocusRequest; }

    AppearanceMode appearance() const { return m_settings.appearance; }
    void setAppearance(AppearanceMode appearance);
    ui::TextSize textSize() const { return m_settings.textSize; }
    void setTextSize(ui::TextSize size);
    bool checksPaused() const { return m_settings.checksPaused; }
    void setChecksPaused(bool paused);
    bool showsMenuBarItem() const { return m_settings.showsMenuBarItem; }
    void setShowsMenuBarItem(bool shows);
    bool miniWindowKeepsOnTop() const { return m_settings.miniWindowKeepsOnTop; }
    void setMiniWindowKeepsOnTop(bool keepsOnTop);
    bool opensQuietlyAtLogin() const { return m_settings.opensQuietlyAtLogin; }
    void setOpensQuietlyAtLogin(bool quietly);
    bool showsEstimates() const { return m_settings.showsEstimates; }
    void setShowsEstimates(bool shows);
    // Minutes: 5, 15, 30 or 60. Any other value is taken as 5.
    int checkInterval() const { return m_settings.checkInterval; }
    void setCheckInterval(int minutes);

    // Today over every location of the user's own history; absent while unknown.
    const std::optional<history::DayState> &ownToday() const { return m_ownToday; }
    void setOwnToday(std::optional<history::DayState> state);
    const std::vector<history::LocationRecord> &records() const { return m_records; }
    const std::map<history::LocationID, std::vector<history::UnreadableFolder>> &
    unreadable() const
    {
        return m_unreadable;
    }
    const std::map<history::LocationID, std::int64_t> &cloudOnlyBytes() const
    {
        return m_cloudOnlyBytes;
    }
    const std::optional<CheckActivity> &checking() const { return m_checking; }
    const std::optional<checking::CheckRunSummary> &lastRun() const { return m_lastRun; }
    // Locations whose latest check failed, until a check of them succeeds.
    const CheckFailures &checkFailures() const { return m_checkFailures; }
    // Why the locations that need access do, as far as the checks found.
    const AccessHindrances &accessHindrances() const { return m_accessHindrances; }

    // --- Plain state -----------------------------------------------------------------------
    bool isOpeningHistory() const { return m_isOpeningHistory; }
    void setOpeningHistory(bool opening) { m_isOpeningHistory = opening; }
    bool isShuttingDown() const { return m_isShuttingDown; }
    void setShuttingDown(bool shuttingDown) { m_isShuttingDown = shuttingDown; }
    bool hasStarted() const { return m_hasStarted; }
    void setStarted(bool started) { m_hasStarted = started; }
    const LaunchOptions &options() const { return m_options; }
    platform::UserDefaults &defaults() const { return m_defaults; }
    const std::shared_ptr<history::HistoryStore> &store() const { return m_store; }
    const std::shared_ptr<checking::ScanCoordinator> &coordinator() const
    {
        return m_coordinator;
    }
    const std::shared_ptr<example::ExampleHistorySource> &example() const { return m_example; }
    void setExample(std::shared_ptr<example::ExampleHistorySource> example);

    // The model's "now" (today, retention, stopping a location) and calendar: the program's
    // zone, read again at every day, zone or clock change, so that today, the pages and the
    // times they show move together with where checks are stored.
    QDateTime now() const { return m_now(); }
    const Clock &clock() const { return m_now; }
    void setNow(Clock now) { m_now = std::move(now); }
    const QTimeZone &calendar() const { return m_calendar; }
    // The clock the automatic checks sleep on.
    void setSchedulerClock(std::shared_ptr<SchedulerClock> clock);
    // Sets the appearance of the whole application; installed by the application shell.
    void setAppearanceApplier(std::function<void(AppearanceMode)> apply);

    // --- Selection and page data (AppModelTracking.cpp) ------------------------------------
    // Clamped into the retained window; also moves the calendar to the day's month.
    void selectDay(history::LocalDay day);
    void showActivity(history::DirectionFilter direction,
                      std::optional<history::FolderRef> folder,
                      std::optional<history::LocalDay> day = std::nullopt);
    void showOverview(history::LocationScope scope);
    void requestSearchFocus();
    // The example history in example mode, the user's own history otherwise; either may be
    // absent.
    std::shared_ptr<history::HistorySource> historySource() const;
    // Reads the lists that the selection or the history held no longer match; the reads under
    // way for an earlier selection are dropped. In example mode the lists are computed at once.
    void reloadDetails();
    // One load of the lists the selection and history need; lists already read or being read
    // for them are not read again. Assigns only what the latest reads bring. Never fails.
    QCoro::Task<> loadDetails();
    // Reloads the snapshot from the source in use, repairs selection and scope, then loads
    // the details. Never fails.
    QCoro::Task<> refresh();
    QCoro::Task<> refreshOwnToday();
    // Reloads the location records with their unreadable folders and cloud-only bytes.
    // Throws the store's error and then changes nothing.
    QCoro::Task<> reloadRecords();
    SelectedDayDataKey selectedDayDataKey() const;
    bool selectedDayIsEstimate() const;
    std::vector<history::LocationRecord> activeRecords() const;
    // The first day of the retained window of the snapshot shown.
    history::LocalDay windowFirstDay() const;
    // Shows the example history, made anew when its estimates no longer match the setting.
    void enterExample();

    // --- Automatic checks and check events (AppModelTracking.cpp) --------------------------
    // Replaces the automatic-check task; starts none while shutting down, in onboarding or
    // setup, without a coordinator or active location, or while checks are paused.
    void restartScheduler(bool runNow);
    // Ends the automatic-check task, if any, and starts none.
    void stopScheduler();
    bool hasScheduler() const { return m_schedulerToken != nullptr; }
    // Runs the checks of every active location once, or joins the run in progress, and
    // returns when that run has ended. Never fails.
    QCoro::Task<> runChecks();
    // Keeps the open history and its coordinator, and starts handling the coordinator's
    // events, which it sends through `events`.
    void attach(std::shared_ptr<history::HistoryStore> store,
                std::shared_ptr<checking::ScanCoordinator> coordinator,
                std::shared_ptr<CoordinatorEventStream> events);
    // Asks the run in progress to stop, without waiting for it.
    QCoro::Task<> stopCheck();
    // Passes a changed estimates setting on: to the example history when it shows, and to
    // the coordinator whenever one exists.
    void applyShowsEstimates();

    // --- Launch, locations, system events, termination, open at login, updates -------------
    // (AppModelLifecycle.cpp)
    // Runs once: installs the system observers, then opens the history or shows the example.
    QCoro::Task<> launch();
    // Opens the store off the GUI thread, wires the coordinator, prunes, loads the records and
    // chooses the mode; a failure shows as the unavailable mode. An opening that failed after
    // the store was made is finished by the next call; one refused because another process
    // held the history is made again once that lets it go. Never fails.
    QCoro::Task<> openHistory();
    bool isHistoryOpen() const { return m_historyOpen; }
    // The mode the startup-setup flag and the records call for: onboarding, setup or tracking.
    AppMode modeByRule() const;
    void start();
    QCoro::Task<checking::CheckRunSummary> runFirstCheck();
    void beginTracking();

    // The attention lines the main window shows while tracking.
    std::vector<QString> notices() const;
    // Throws LocationChoiceError when the folder has no drive it can be tracked on, its case
    // naming why (not local, unreachable, unidentified, not answering).
    QCoro::Task<LocationCandidate> candidate(QString folderPath);
    // The drive as a whole, judged by what the walks of the tracked locations reach now.
    QCoro::Task<LocationCandidate> driveCandidate(checking::DriveInfo drive);
    // The record that including the drive as a whole stores.
    history::LocationRecord makeLocationRecord(const checking::DriveInfo &drive) const;
    QString locationName(const history::LocationID &id) const;
    // Throw LocationChoiceError in example mode (and addLocation without an open history),
    // and the store's errors.
    QCoro::Task<> addLocation(LocationCandidate candidate);
    QCoro::Task<> stopTracking(history::LocationID id, bool refreshing);
    // Has the location checked at the folder from now on, unless the folder is refused: on
    // another drive, covered by a mount at the location's own path, or overlapping another
    // location. Throws LocationChoiceError where Add Folder would refuse the folder, and the
    // store's and the file systems' errors.
    QCoro::Task<AccessRestoration> restoreAccess(history::LocationID id, QString folderPath);
    // The drives the location operations and the coordinator look at; must outlive the model.
    void setVolumes(const platform::Volumes &volumes) { m_volumes = &volumes; }
    // The system's drives unless others were set.
    const platform::Volumes &volumes() const;

    // Watches the system through `events`, or the Linux watchers when none were set before.
    void setSystemEvents(std::unique_ptr<SystemEvents> events);
    void installObservers();
    QCoro::Task<> handleDayChange();
    void handleWake();
    void handleVolumeChange(bool mounted);
    // Winds down before quitting: no new checks, the running one stopped and awaited, the
    // write-ahead log checkpointed. Never fails.
    QCoro::Task<> prepareForTermination();

    LoginItemControlling &loginItem();
    void setLoginItem(std::unique_ptr<LoginItemControlling> control);
    const LoginItemStatus &loginItemStatus() const { return m_loginItemStatus; }
    void setLoginItemStatus(LoginItemStatus status);
    // The sentence to show when the change failed; none after a success.
    std::optional<QString> setOpensAtLogin(bool enabled);
    UpdateController &updates();
    void setUpdates(std::unique_ptr<UpdateController> updates);

    // --- Statement export and the mini window (AppModelExport.cpp) -------------------------
    // "all locations", the scoped location's name, or "this location" when it is unknown.
    QString scopeName() const;
    // The selected day in the current scope.
    ExportPlan makeExportPlan() const;
    // The trends period ending on the history's today, in the current scope.
    ExportPlan makePeriodExportPlan() const;
    // Writes the plan's statement off the GUI thread, from the example history or the store,
    // then records the file in the store so checks leave it out. Throws when the file was not
    // saved; a raised flag stops it with CancellationError.
    QCoro::Task<> exportStatement(ExportPlan plan, QString destination,
                                  std::shared_ptr<const history::CancellationFlag> cancellation);
    StatementExporter &exporter();
    // Created on first use; owned by the model.
    MiniWindowController &miniWindow();
    // Opens or brings forward the main window; installed by the main window.
    const std::function<void()> &openMainWindowAction() const { return m_openMainWindowAction; }
    void setOpenMainWindowAction(std::function<void()> action)
    {
        m_openMainWindowAction = std::move(action);
    }

signals:
    void modeChanged();
    void historyChanged();
    void selectedDayChangesChanged();
    void dayChangesRevisionChanged();
    void periodContributorsChanged();
    void selectedDayEstimatesChanged();
    void estimateFoldersChanged();
    void detailsLoadingChanged();
    void destinationChanged();
    void scopeChanged();
    void selectedDayChanged();
    void calendarMonthChanged();
    void rangeChanged();
    void activityChanged();
    void searchFocusRequestChanged();
    void appearanceChanged();
    void textSizeChanged();
    void checksPausedChanged();
    void showsMenuBarItemChanged();
    void miniWindowKeepsOnTopChanged();
    void opensQuietlyAtLoginChanged();
    void showsEstimatesChanged();
    void checkIntervalChanged();
    void ownTodayChanged();
    void recordsChanged();
    void unreadableChanged();
    void cloudOnlyBytesChanged();
    void checkingChanged();
    void lastRunChanged();
    void checkFailuresChanged();
    void accessHindrancesChanged();
    // After a run's end has cleared `checking` and before `lastRun` is set: a postponed
    // update install may go on now.
    void checkRunEnded();
    void loginItemStatusChanged();
    // The history store was opened and attached.
    void storeChanged();
    // A drive was mounted or unmounted: drive lists are out of date.
    void drivesChanged();

private:
    using Signal = void (AppModel::*)();

    // Stores the value; emits the signal only when it differs. Answers whether it did.
    template<typename T>
    bool assign(T &field, T value, Signal changed);
    void raiseDayChangesRevision();
    // What the day's lists are read for: the selection shown and the history read from.
    struct DetailsKey {
        history::LocalDay day;
        history::LocationScope scope;
        // Only compared, never used.
        const history::HistorySource *source = nullptr;

        bool operator==(const DetailsKey &) const = default;
    };
    DetailsKey detailsKey(const history::HistorySource *source) const;
    // What the day's lists and the period's contributors are read for. The history held
    // takes part: each list is read once per selection and change of the history, however
    // often a refresh or an event asks again.
    struct DayListsKey {
        DetailsKey shown;
        std::uint64_t historyRevision = 0;

        bool operator==(const DayListsKey &) const = default;
    };
    struct ContributorsKey {
        history::DayRange days;
        history::LocationScope scope;
        const history::HistorySource *source = nullptr;
        std::uint64_t historyRevision = 0;

        bool operator==(const ContributorsKey &) const = default;
    };
    // Drops the day's lists at once and marks them as loading when they belong to another
    // key than the one now being read.
    void beginDetailsLoad(const DetailsKey &key);
    // The lists about to be assigned belong to `key`.
    void finishDetailsLoad(const DetailsKey &key);
    // A "System" appearance redraws when the desktop's colour scheme changes.
    void followDesktopColorScheme();
    history::LocalDay clockDay() const;
    static void assertOnGuiThread();
    // False while shutting down, in onboarding or setup, or without a coordinator or an
    // active location.
    bool checksCanRun() const;

    void handleEvent(const checking::CoordinatorEvent &event);

    // The suspending operations hold the model weakly: it may be gone after any await.
    static QCoro::Task<> loadDetailsFor(QPointer<AppModel> model);
    // The day's changes and estimates and the estimate folders, read and assigned.
    static QCoro::Task<> loadDayListsFor(QPointer<AppModel> model,
                                         std::shared_ptr<history::HistorySource> source);
    static QCoro::Task<> loadContributorsFor(QPointer<AppModel> model,
                                             std::shared_ptr<history::HistorySource> source);
    static QCoro::Task<> refreshFor(QPointer<AppModel> model);
    static QCoro::Task<> refreshOwnTodayFor(QPointer<AppModel> model);
    // The model's own today, then the pages' snapshot when tracking.
    static QCoro::Task<> refreshTodayAndPagesFor(QPointer<AppModel> model);
    static QCoro::Task<> reloadRecordsFor(QPointer<AppModel> model);
    static QCoro::Task<> runChecksFor(QPointer<AppModel> model);
    static QCoro::Task<> runSchedule(QPointer<AppModel> model,
                                     std::shared_ptr<CancellationToken> cancellation,
                                     bool runNow, std::chrono::seconds interval,
                                     std::shared_ptr<SchedulerClock> clock);
    static QCoro::Task<> reloadAfterRun(QPointer<AppModel> model);
    static QCoro::Task<> passEstimatesOn(QPointer<AppModel> model,
                                         std::shared_ptr<checking::ScanCoordinator> coordinator,
                                         bool enabled);
    static QCoro::Task<> launchFor(QPointer<AppModel> model);
    static QCoro::Task<> openHistoryFor(QPointer<AppModel> model);
    // Opens the history once the process that held it when it was opened lets it go.
    HistoryReleaseWatch &releaseWatch();
    static QCoro::Task<> startAfterOpening(QPointer<AppModel> model);
    static QCoro::Task<> stopTrackingFor(QPointer<AppModel> model, history::LocationID id,
                                         bool refreshing);
    static QCoro::Task<> handleDayChangeFor(QPointer<AppModel> model);
    // Checks a location whose folder was chosen again, at once.
    static QCoro::Task<> checkChosenAgainFor(QPointer<AppModel> model, history::LocationID id);
    // Handles the pending volume change, and those that come meanwhile, one after another.
    static QCoro::Task<> handleVolumeChangeFor(QPointer<AppModel> model);
    std::optional<history::LocationRecord> record(const history::LocationID &id) const;
    void refuseInExample() const;

    static QCoro::Task<> exportStatementFor(
        QPointer<AppModel> model, ExportPlan plan, QString destination,
        std::shared_ptr<const history::CancellationFlag> cancellation);

    // Children of the model, made on first use.
    StatementExporter *m_exporter = nullptr;
    MiniWindowController *m_miniWindow = nullptr;
    std::function<void()> m_openMainWindowAction;
    platform::UserDefaults &m_defaults;
    LaunchOptions m_options;
    AppSettings m_settings;
    Clock m_now;
    QTimeZone m_calendar = platform::SystemTimeZone::current();
    std::shared_ptr<SchedulerClock> m_schedulerClock;
    std::function<void(AppearanceMode)> m_applyAppearance;

    AppMode m_mode;
    history::HistorySnapshot m_history;
    std::vector<history::FileChange> m_selectedDayChanges;
    std::uint64_t m_dayChangesRevision = 0;
    std::vector<history::FolderSummary> m_periodContributors;
    std::vector<history::FileChange> m_selectedDayEstimates;
    std::vector<history::FolderSummary> m_estimateFolders;
    // Absent until the first load has assigned the lists.
    std::optional<DetailsKey> m_detailsKey;
    // Raised when a snapshot that differs from the one held is assigned.
    std::uint64_t m_historyRevision = 0;
    LatestRead<DayListsKey> m_dayListsRead;
    LatestRead<ContributorsKey> m_contributorsRead;
    bool m_detailsLoading = true;
    Destination m_destination = Destination::overview;
    history::LocationScope m_scope;
    history::LocalDay m_selectedDay;
    history::LocalDay m_calendarMonth;
    TrendRange m_range = TrendRange::month;
    ExplorerState m_activity;
    std::int64_t m_searchFocusRequest = 0;
    std::optional<history::DayState> m_ownToday;
    std::vector<history::LocationRecord> m_records;
    std::map<history::LocationID, std::vector<history::UnreadableFolder>> m_unreadable;
    std::map<history::LocationID, std::int64_t> m_cloudOnlyBytes;
    std::optional<CheckActivity> m_checking;
    std::optional<checking::CheckRunSummary> m_lastRun;
    CheckFailures m_checkFailures;
    AccessHindrances m_accessHindrances;

    bool m_isOpeningHistory = false;
    // Made once a history held by another process was met: opens it once let go.
    HistoryReleaseWatch *m_releaseWatch = nullptr;
    bool m_isShuttingDown = false;
    bool m_hasStarted = false;

    std::shared_ptr<example::ExampleHistorySource> m_example;
    // The event stream outlives the coordinator that sends into it.
    std::shared_ptr<CoordinatorEventStream> m_events;
    std::shared_ptr<history::HistoryStore> m_store;
    std::shared_ptr<checking::ScanCoordinator> m_coordinator;
    QMetaObject::Connection m_eventsConnection;
    std::shared_ptr<CancellationToken> m_schedulerToken;

    // Set once the records were loaded after opening; until then the mode can't be chosen.
    bool m_historyOpen = false;
    const platform::Volumes *m_volumes = nullptr;
    SerialTurns m_locationAdditions;
    std::unique_ptr<SystemEvents> m_systemEvents;
    // Mounts and unmounts heard since the volume change being handled began, handled together
    // once it ends: which locations were disconnected at the first, and whether any mounted.
    struct VolumeChange {
        std::vector<history::LocationID> disconnected;
        bool mounted = false;
    };
    // How long mount events gather before they are handled: far below what a person notices.
    static constexpr std::chrono::milliseconds volumeChangeSettleTime{100};
    std::optional<VolumeChange> m_pendingVolumeChange;
    bool m_isHandlingVolumeChange = false;
    bool m_observersInstalled = false;
    std::unique_ptr<LoginItemControlling> m_loginItem;
    LoginItemStatus m_loginItemStatus;
    std::unique_ptr<UpdateController> m_updates;
};

template<typename T>
bool AppModel::assign(T &field, T value, Signal changed)
{
    assertOnGuiThread();
    const bool differs = !(field == value);
    field = std::move(value);
    if (differs)
        emit(this->*changed)();
    return differs;
}

} // namespace tallyro::app
