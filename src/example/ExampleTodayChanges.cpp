/*
 * Scripts today's example events into the shared builder. These are a list of named large files, a
 * few generated batches, a dependency reinstall of 13,500 passes, and two closing events that
 * bring the day to fixed added and freed totals. One seeded generator feeds every random size,
 * number and name in a fixed order. TodayClock places each event at a fraction of the time elapsed
 * since the start of today, so the same check time always yields the same events. The balancing
 * step reads the builder's changes back, so it must run after every other append.
 */
#include "example/ExampleTodayChanges.h"

#include "example/ExampleDayChanges.h"
#include "example/ExampleDayText.h"
#include "example/ExampleFolders.h"
#include "example/ExampleHistoryTemplate.h"
#include "example/ExampleLocations.h"
#include "example/SplitMix64.h"
#include "history/ChangeTotals.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace tallyro::example::ExampleHistory {

namespace {

using history::ChangeAction;
using Folders::components;

// Reseeded on every call, so today's figures repeat across runs. Changing the seed, or the number
// or order of draws below, changes every later size and name.
constexpr std::uint64_t todaySeed = 0x7A11E4F0;
constexpr std::int64_t addedToday = 10'400'000'000;
constexpr std::int64_t freedToday = 2'400'000'000;
// Each pass appends two changes, so the batch adds 27,000 changes, and every 40 passes cycle once
// through the package folders.
constexpr int dependencyPasses = 13'500;

// Places an event at a fraction of the time passed today, on a five-minute step. The product
// and quotient are taken in this order on purpose: another order rounds differently and moves
// some events by five minutes.
class TodayClock {
public:
    // Elapsed stays 0 when either time is invalid or the check time precedes the start, so every
    // event then lands at the start of today.
    TodayClock(const QDateTime &startOfToday, const QDateTime &checkTime)
        : m_start(startOfToday)
    {
        if (startOfToday.isValid() && checkTime.isValid()) {
            const double milliseconds = static_cast<double>(startOfToday.msecsTo(checkTime));
            m_elapsed = std::max(0.0, milliseconds / 1000.0);
        }
    }

    QDateTime at(double fraction) const
    {
        constexpr double step = 300.0;
        // Example: start 00:00 and check 10:07 give 36,420 seconds. at(1.0) floors 121.4 steps to
        // 121, giving 36,300 seconds, so 10:05, and at(0.55) gives 20,031, floored to 66 steps, so
        // 05:30. The result is never after the check time for fractions up to 1.
        const double offset = std::floor(m_elapsed * fraction / step) * step;
        return m_start.addSecs(static_cast<qint64>(offset));
    }

private:
    QDateTime m_start;
    double m_elapsed = 0.0;
};

// The batch of small dependency files that a reinstall replaced: every pass removes one chunk
// and adds its successor in the same folder.
void appendDependencyBatch(Builder &builder, const QDateTime &observedAt, SplitMix64 &generator)
{
    // Static, so the four names are built once. The pass / 7 below keeps each subfolder for seven
    // consecutive passes before moving to the next.
    static const std::array<QString, 4> subfolders{QStringLiteral("dist"), QStringLiteral("lib"),
                                                   QStringLiteral("esm"), QStringLiteral("types")};
    const std::vector<QString> root = components(Folders::nodeModules);
    for (int pass = 0; pass < dependencyPasses; ++pass) {
        // Example: pass 45 uses package 45 % 40 = 5, the sixth name, and subfolder (45 / 7) % 4 =
        // 2, which is esm.
        const std::size_t packageIndex = static_cast<std::size_t>(pass) % packagePaths().size();
        const std::vector<QString> &package = packagePaths()[packageIndex];
        std::vector<QString> folder = root;
        folder.insert(folder.end(), package.begin(), package.end());
        folder.push_back(subfolders[static_cast<std::size_t>((pass / 7) % 4)]);
        // Removal comes before addition, and each gets its own freshly drawn name and a size of
        // 2,000 to 65,000 bytes. The replacement therefore differs from what it replaced, and the
        // pair does not cancel exactly.
        for (const ChangeAction action : {ChangeAction::removed, ChangeAction::added}) {
            QString name = QStringLiteral("chunk-") + hexText(generator) + QStringLiteral(".js");
            const std::int64_t size = 2'000 + static_cast<std::int64_t>(generator.next(63'001));
            builder.append(homeLocation(), folder, std::move(name), action, size, observedAt);
        }
    }
}

// Counts only changes whose day equals today, so changes the builder already holds for other days
// do not disturb the balance.
history::ChangeTotals totalsOfDay(const Builder &builder, const history::LocalDay &day)
{
    std::vector<history::FileChange> ofDay;
    std::copy_if(builder.changes.begin(), builder.changes.end(), std::back_inserter(ofDay),
                 [&day](const history::FileChange &change) { return change.day == day; });
    return history::ChangeTotals::summing(ofDay);
}

} // namespace

void todayChanges(Builder &builder, const history::LocalDay &today, const QDateTime &startOfToday,
                  const QDateTime &checkTime)
{
    SplitMix64 generator(todaySeed);
    const TodayClock clock(startOfToday, checkTime);
    const history::LocationID home = homeLocation();
    const history::LocationID drive = driveLocation();
    const std::vector<QString> derivedData = components(Folders::derivedData);

    builder.append(home, components(Folders::movieExports),
                   QStringLiteral("Brand film v12 \u2014 final.mov"), ChangeAction::added,
                   4'218'402'816, clock.at(0.55));
    builder.append(home, components(Folders::downloads), QStringLiteral("Xcode_27.1.xip"),
                   ChangeAction::added, 3'032'551'424, clock.at(0.35));
    builder.append(drive, Folders::footageFolder(today), clipName(14, today), ChangeAction::added,
                   1'604'288'512, clock.at(0.7));
    builder.append(home, derivedData, QStringLiteral("Index.db"), ChangeAction::grew,
                   212'000'000, clock.at(0.8));
    builder.append(home, derivedData, QStringLiteral("Atlas.build-7c41e2d9.o"),
                   ChangeAction::grew, 118'500'000, clock.at(0.8));
    builder.append(home, derivedData, QStringLiteral("Atlas.swiftmodule"), ChangeAction::grew,
                   81'500'000, clock.at(0.8));
    builder.append(home, components(Folders::northwindAssets), QStringLiteral("hero-03.psd"),
                   ChangeAction::grew, 118'000'000, clock.at(0.62));
    const std::vector<QString> stories = components(Folders::instagramStories);
    // Twelve panels share one time, named panel-01 to panel-12, each sized 3,500,000 to 6,500,000
    // bytes.
    for (int panel = 1; panel <= 12; ++panel) {
        const std::int64_t size = 3'500'000 + static_cast<std::int64_t>(generator.next(3'000'001));
        builder.append(home, stories,
                       QString::asprintf("story-07-carousel-panel-%02d@2x.png", panel),
                       ChangeAction::added, size, clock.at(0.45));
    }
    builder.append(home, components(Folders::lumenAssets), QStringLiteral("moodboard-07.png"),
                   ChangeAction::added, 24'310'000, clock.at(0.45));
    builder.append(home, components(Folders::safariCache), QStringLiteral("Cache.db"),
                   ChangeAction::grew, 88'400'000, clock.at(0.9));
    builder.append(home, components(Folders::downloads), QStringLiteral("Figma-27.3.dmg"),
                   ChangeAction::removed, 412'330'000, clock.at(0.35));
    const std::vector<QString> proxies = components(Folders::projectCache);
    for (int proxy = 0; proxy < 6; ++proxy) {
        // Numbers fall in 1 to 9,999 and are printed with four digits. Each proxy takes two draws,
        // number then size.
        const auto number = static_cast<int>(1 + generator.next(9999));
        const std::int64_t size =
            150'000'000 + static_cast<std::int64_t>(generator.next(60'000'001));
        builder.append(drive, proxies, QString::asprintf("Proxy_%04d.mov", number),
                       ChangeAction::removed, size, clock.at(0.7));
    }
    builder.append(home, components("Library/Caches/com.spotify.client/Storage"),
                   QStringLiteral("index.dat"), ChangeAction::shrank, 96'200'000, clock.at(0.2));
    builder.append(home, components(Folders::northwindAssets),
                   QStringLiteral("logo-lockup-02.ai"), ChangeAction::shrank, 14'050'000,
                   clock.at(0.62));
    // The batch is appended before the totals are read, so its removals and additions are covered
    // by the balancing events.
    appendDependencyBatch(builder, clock.at(0.95), generator);

    // The last two events balance the day to its fixed totals; with this script and seed both
    // remainders are several hundred megabytes.
    const history::ChangeTotals totals = totalsOfDay(builder, today);
    // totals is read once, before either balancing event, so the added remainder below does not
    // see this removal. If the events above ever exceeded a target, the remainder here or below
    // would turn negative.
    builder.append(home, components(Folders::movieExports),
                   QStringLiteral("Brand film v11 \u2014 final.mov"), ChangeAction::removed,
                   freedToday - totals.freed, clock.at(0.55));
    // The minute for the recording's name is the last draw of the day, so any draw added earlier
    // shifts it too.
    const QString timeText =
        clockText(checkTime, builder.calendar, static_cast<int>(generator.next(60)));
    // Timed at fraction 1.0, this newest event lands on the last five-minute step not after the
    // check time.
    builder.append(home, components(Folders::downloads),
                   QStringLiteral("Screen Recording ") + today.description()
                       + QStringLiteral(" at ") + timeText + QStringLiteral(".mov"),
                   ChangeAction::added, addedToday - totals.added, clock.at(1.0));
}

} // namespace tallyro::example::ExampleHistory
