// Times what an explorer computes when its state changes: the folders at the root, then every
// file by size, then a search, each a fresh output. Once for the example history's today and
// once for a generated day of 1,000,000 changes (a busy day must never stall the window).
//
// First it reports the resident memory a day of N changes costs over the idle process, read
// from a real history file: one folder gained every file, as when a build or an unpacked
// archive fills a folder. The day is shown, its big folder opened, its files listed, searched,
// and then a small day is shown instead, which must give the memory back.
//
//   explorer_bench [--changes N]
//
// The last line reads "example_ms A million_ms B": medians of one round of the three outputs.
#include "GeneratedHistory.h"
#include "MedianTime.h"
#include "ProcessMemory.h"

#include "example/ExampleHistory.h"
#include "history/HistoryStore.h"
#include "platform/FreedMemory.h"
#include "ui/activity/ExplorerCache.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tallyro;

namespace {

constexpr int runs = 7;

// Four locations, 200 top folders of 25 folders each; every fifth change freed space.
std::vector<history::FileChange> generatedDay(std::int64_t count, history::LocalDay day,
                                              const QDateTime &noon)
{
    std::vector<history::FileChange> changes;
    changes.reserve(static_cast<std::size_t>(count));
    for (std::int64_t index = 0; index < count; ++index) {
        history::FileChange change;
        change.id = index + 1;
        change.locationID = history::LocationID{u"location-"_qs + QString::number(index % 4)};
        change.folder = {u"d%1"_qs.arg(index / 4 % 200, 3, 10, QChar(u'0')),
                         u"s%1"_qs.arg(index / 800 % 25, 2, 10, QChar(u'0'))};
        change.name = u"f%1.dat"_qs.arg(index, 7, 10, QChar(u'0'));
        change.byteDelta = index % 5 == 0 ? -(index % 9973 + 1) * 512 : (index % 7919 + 1) * 1024;
        change.action = change.byteDelta > 0 ? history::ChangeAction::grew
                                              : history::ChangeAction::shrank;
        change.observedAt = noon.addSecs(index % 43200);
        change.day = day;
        changes.push_back(std::move(change));
    }
    return changes;
}

const QString bigFolder = u"home/user/Projects/render/cache/frames/2026"_qs;

// A history whose `day` holds `count` new files of one folder, after a day of 2,000 changes.
void generateBigFolderDay(history::HistoryStore &store, std::int64_t count, history::LocalDay day,
                          double dayStart)
{
    history::generateHistory(store, 1000, 0, day, dayStart);
    store.writer().performAndWait([&](history::SQLiteConnection &connection) {
        connection.exec(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO observations (location_id, folder, name, action, delta, "
                "observed_at, local_day, source, contributor, scan_id) "
                "SELECT 'location-0', '%2', printf('frame-%07d.exr', i), 'added', "
                "(i % 97 + 1) * 4096, %3 + 36000 + i / 100.0, '%4', 'measured', '%2', 1 "
                "FROM n")
                .arg(count)
                .arg(bigFolder)
                .arg(dayStart, 0, 'f', 0)
                .arg(day.description()));
    });
}

// Shows the day as the activity page does: its changes held as the model holds them, and one
// explorer's cached output for each state a person steps through. Prints the resident memory
// over the idle process after each step.
void measureDayMemory(std::int64_t count, history::LocalDay today, const QTimeZone &zone)
{
    QTemporaryDir folder;
    history::HistoryStore store(folder.filePath(u"data"_qs));
    const double todayStart = static_cast<double>(today.startDate(zone).toSecsSinceEpoch());
    generateBigFolderDay(store, count, today, todayStart);
    const history::LocalDay yesterday = today.addingDays(-1, zone);

    std::vector<history::FileChange> shown = store.changes(yesterday, std::nullopt).result();
    ui::ExplorerCache cache;
    std::uint64_t revision = 0;
    app::ExplorerState state;
    const auto show = [&] {
        ui::ExplorerDataKey key;
        key.day.revision = revision;
        cache.output({key, state}, [&] { return ui::ExplorerOutput::compute(shown, state); });
    };
    show();
    const long idle = residentKiB();
    resetPeakResident();
    const auto report = [&](const char *step) {
        std::printf("%-22s %7.1f MB over idle\n", step,
                    static_cast<double>(residentKiB() - idle) / 1024.0);
    };

    shown = store.changes(today, std::nullopt).result();
    ++revision;
    show();
    report("day shown");
    const QStringList bigFolderNames = bigFolder.split(u'/');
    state.folder = history::FolderRef{history::LocationID{u"location-0"_qs},
                                      {bigFolderNames.begin(), bigFolderNames.end()}};
    show();
    report("big folder opened");
    state.folder.reset();
    state.mode = app::ExplorerMode::files;
    show();
    report("individual files");
    state.search = u"frame-0001"_qs;
    show();
    report("search");
    shown = store.changes(yesterday, std::nullopt).result();
    ++revision;
    state = {};
    show();
    report("small day shown");
    // As the model does once a large day is replaced.
    platform::returnFreedMemory();
    report("freed memory returned");
    std::printf("%-22s %7.1f MB over idle (%zu changes)\n", "peak",
                static_cast<double>(peakResidentKiB() - idle) / 1024.0,
                static_cast<std::size_t>(count));
}

// One round: the three outputs a person asks for in turn.
std::size_t oneRound(const std::vector<history::FileChange> &changes)
{
    app::ExplorerState state;
    std::size_t items = ui::ExplorerOutput::compute(changes, state).level.folders.size();
    state.mode = app::ExplorerMode::files;
    items += ui::ExplorerOutput::compute(changes, state).files.size();
    state.search = u"s07"_qs;
    items += ui::ExplorerOutput::compute(changes, state).files.size();
    return items;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::int64_t count = 1'000'000;
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype option = arguments.indexOf(u"--changes"_qs);
    if (option >= 0 && option + 1 < arguments.size())
        count = std::max<qlonglong>(arguments[option + 1].toLongLong(), 1);

    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime now = QDateTime::currentDateTime();
    measureDayMemory(count, history::LocalDay::fromDate(now, zone), zone);
    const example::ExampleHistorySource example =
        example::ExampleHistory::make(now, zone, true);
    const history::LocalDay today = example.storedSnapshot().today;
    const std::vector<history::FileChange> exampleDay = example.changesOn(today, std::nullopt);
    std::size_t items = 0;
    const double exampleTime =
        medianMilliseconds(runs, [&] { return oneRound(exampleDay); }, items);
    std::printf("example today: %zu changes, %.1f ms per round (%zu rows)\n", exampleDay.size(),
                exampleTime, items);

    const QDateTime noon = today.startDate(zone).addSecs(12 * 3600);
    const std::vector<history::FileChange> busyDay = generatedDay(count, today, noon);
    const double busyTime =
        medianMilliseconds(runs, [&] { return oneRound(busyDay); }, items);
    std::printf("generated day: %lld changes, %.1f ms per round (%zu rows)\n",
                static_cast<long long>(count), busyTime, items);
    std::printf("example_ms %.1f million_ms %.1f\n", exampleTime, busyTime);
    return 0;
}
