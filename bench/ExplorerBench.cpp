// Times what an explorer computes when its state changes: the folders at the root, then every
// file by size, then a search, each a fresh output. Once for the example history's today and
// once for a generated day of 1,000,000 changes (a busy day must never stall the window).
//
//   explorer_bench [--changes N]
//
// The last line reads "example_ms A million_ms B": medians of one round of the three outputs.
#include "MedianTime.h"

#include "example/ExampleHistory.h"
#include "ui/activity/ExplorerOutput.h"

#include <QCoreApplication>
#include <QLocale>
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
