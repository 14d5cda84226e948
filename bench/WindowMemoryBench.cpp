// Memory of the main window on a day of many changes, as a user reaches it: the Activity page
// on a day without changes (the baseline), then the large day, a large folder opened, the
// files listed one by one, a search typed, the previous day and the large day again. Prints
// the resident memory over the baseline after each step, the peak over it, how long each
// read took, and the reads and processor time of a quiet spell after the last step (both
// should stay flat).
//
//   window_memory_bench [--changes N] [--quiet-seconds S]
//
// Needs a display, or QT_QPA_PLATFORM=offscreen.
#include "EventLoopWaits.h"
#include "GeneratedHistory.h"
#include "ProcessMemory.h"
#include "ProcessTime.h"

#include "MenuCommands.h"
#include "TallyroApp.h"
#include "app/AppModel.h"
#include "app/AppSettings.h"
#include "platform/MemoryUserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace tallyro;

namespace {

qint64 argument(const QStringList &arguments, const QString &name, qint64 fallback)
{
    const qsizetype index = arguments.indexOf(name);
    return index >= 0 && index + 1 < arguments.size() ? arguments[index + 1].toLongLong()
                                                      : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const qint64 changes = argument(application.arguments(), "--changes", 1'000'000);
    const qint64 quietSeconds = argument(application.arguments(), "--quiet-seconds", 10);
    QTemporaryDir temporary;
    const QString dataFolder = temporary.filePath("Tallyro");
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The large day is yesterday: the window opens on today, which has no changes.
    const history::LocalDay today = history::LocalDay::fromDate(now, zone);
    const history::LocalDay largeDay = today.addingDays(-1, zone);
    {
        history::HistoryStore store(dataFolder);
        generateHistory(store, 1'000'000, changes, largeDay,
                        largeDay.startDate(zone).toMSecsSinceEpoch() / 1000.0);
    }
    std::printf("history: %lld changes on the large day\n", static_cast<long long>(changes));

    platform::MemoryUserDefaults defaults;
    defaults.values[app::AppSettings::startupSetupCompletedKey] = true;
    defaults.values[app::AppSettings::checksPausedKey] = true;
    app::LaunchOptions options;
    options.dataDirectory = dataFolder;
    app::AppModel model(nullptr, defaults, options);
    shell::TallyroApp tallyro(model, {});
    tallyro.launch();
    const auto dayLoaded = [&] {
        return model.mode().is(app::AppMode::Kind::tracking) && !model.history().locations.empty()
            && !model.detailsLoading();
    };
    if (!runUntil(dayLoaded)) {
        std::printf("the history was not shown\n");
        return 1;
    }
    model.setDestination(app::Destination::activity);
    runUntil([] { return true; });
    const long baseline = residentKiB();
    resetPeakResident();
    std::printf("baseline: %ld MB resident on a day without changes\n", baseline / 1024);

    QElapsedTimer clock;
    const auto step = [&](const char *name, const std::function<void()> &act, bool reads) {
        clock.start();
        act();
        if (reads)
            runUntil([&] { return !model.detailsLoading(); });
        runUntil([] { return true; });
        std::printf("%-22s +%4ld MB  %6lld ms\n", name, (residentKiB() - baseline) / 1024,
                    static_cast<long long>(clock.elapsed()));
    };
    const auto changeActivity = [&](const std::function<void(app::ExplorerState &)> &change) {
        app::ExplorerState state = model.activity();
        change(state);
        model.setActivity(state);
    };
    step("day shown", [&] { model.selectDay(largeDay); }, true);
    step("large folder opened", [&] {
        changeActivity([](auto &state) {
            state.folder = history::FolderRef{history::LocationID{"location-0"}, {}};
        });
    }, false);
    step("individual files", [&] {
        changeActivity([](auto &state) { state.mode = app::ExplorerMode::files; });
    }, false);
    step("search typed", [&] {
        changeActivity([](auto &state) {
            state.search = QStringLiteral("f00");
            state.page = 0;
        });
    }, false);
    auto *previousDay = tallyro.commands().findChild<QAction *>("command.previousDay");
    auto *nextDay = tallyro.commands().findChild<QAction *>("command.nextDay");
    if (!previousDay || !nextDay) {
        std::printf("the day commands were not found\n");
        return 1;
    }
    step("previous day", [&] { previousDay->trigger(); }, true);
    step("day read back", [&] { nextDay->trigger(); }, true);
    std::printf("peak                   +%4ld MB\n", (peakResidentKiB() - baseline) / 1024);

    history::DatabaseQueue &reader = model.store()->reader();
    const auto readsBefore = reader.submittedCount();
    const double processorBefore = cpuSeconds();
    runFor(static_cast<int>(quietSeconds * 1000));
    std::printf("quiet %llds: %llu reads, %.2f s of processor time\n",
                static_cast<long long>(quietSeconds),
                static_cast<unsigned long long>(reader.submittedCount() - readsBefore),
                cpuSeconds() - processorBefore);
    return 0;
}
