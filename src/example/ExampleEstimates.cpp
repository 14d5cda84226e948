/*
 * Builds the example drive's estimated changes for the retained days before its tracking start.
 * Each day gets a generator seeded from its date, draws whether it was a shoot day, and appends
 * clips and perhaps an export and a cache roll-up to one EstimateList, which gives them all one
 * observation instant and descending ids.
 */
#include "example/ExampleEstimates.h"

#include "example/ExampleDayText.h"
#include "example/ExampleFolders.h"
#include "example/ExampleLocations.h"
#include "example/SplitMix64.h"
#include "history/EstimateModel.h"

#include <cstdint>

namespace tallyro::example::ExampleHistory {

namespace {

using Folders::components;

// Seeds from the date alone, so that a day shows the same estimates whenever the example is
// made.
std::uint64_t estimateSeed(const history::LocalDay &day)
{
    // Year 10, month 3, day 7 gives 4,000 + 96 + 7 = 4,103 before the constant is added.
    const std::int64_t dateNumber =
        std::int64_t{day.year} * 400 + std::int64_t{day.month} * 32 + day.day;
    return static_cast<std::uint64_t>(dateNumber) + 0x0E571A7Eu;
}

// Every estimate of one example is observed at the same instant and numbered downwards.
class EstimateList {
public:
    explicit EstimateList(const QDateTime &observedAt) : m_observedAt(observedAt) {}

    void append(const history::LocalDay &day, std::vector<QString> folder, QString name,
                std::int64_t bytes, std::int64_t fileCount)
    {
        // Ids run -1, -2, … so they stay apart from the builder's measured ids, which count up
        // from 1; each entry is an estimated addition.
        m_changes.push_back(history::FileChange{
            m_nextID--, driveLocation(), std::move(folder), std::move(name),
            history::ChangeAction::added, history::ChangeSource::estimated, bytes, m_observedAt,
            day, fileCount});
    }

    std::vector<history::FileChange> take() { return std::move(m_changes); }

private:
    QDateTime m_observedAt;
    std::int64_t m_nextID = -1;
    std::vector<history::FileChange> m_changes;
};

void appendShootDay(EstimateList &list, const history::LocalDay &day)
{
    SplitMix64 generator(estimateSeed(day));
    // About 55% of days are shoot days; the rest return here with no estimates.
    if (generator.nextUnit() >= 0.55)
        return;

    const std::vector<QString> footage = Folders::footageFolder(day);
    const std::uint64_t clips = 1 + generator.next(3);
    for (std::uint64_t clip = 0; clip < clips; ++clip) {
        QString name = clipName(static_cast<int>(1 + generator.next(240)), day);
        const std::int64_t size =
            1'800'000'000 + static_cast<std::int64_t>(generator.next(7'700'000'001));
        list.append(day, footage, std::move(name), size, 1);
    }
    if (generator.nextUnit() < 0.4) {
        QString name =
            QString::asprintf("NW_spot_%02d.mov", static_cast<int>(1 + generator.next(40)));
        const std::int64_t size =
            400'000'000 + static_cast<std::int64_t>(generator.next(3'800'000'001));
        list.append(day, components(Folders::projectExports), std::move(name), size, 1);
    }
    // The cache roll-up is one nameless entry for many files: 100 files of 1,000,000 bytes give
    // 100,000,000 bytes and a file count of 100.
    if (generator.nextUnit() < 0.5) {
        const auto files = static_cast<std::int64_t>(40 + generator.next(361));
        const auto bytesPerFile = static_cast<std::int64_t>(800'000 + generator.next(5'200'001));
        list.append(day, components(Folders::projectCache), QString(), files * bytesPerFile,
                    files);
    }
}

} // namespace

std::vector<history::FileChange> estimatedChanges(const history::LocalDay &today,
                                                  const history::LocalDay &trackingStart,
                                                  const QTimeZone &calendar)
{
    constexpr qint64 tenOClock = 36'000;
    // Today minus 89 days is the oldest of the 90 retained days; when estimateWindow finds no
    // window, nothing is estimated.
    const auto window = history::estimateWindow(trackingStart, today.addingDays(-89, calendar),
                                                calendar);
    if (!window)
        return {};
    // Every estimate is observed at 10:00, 36,000 s into the tracking start day, not on its own
    // day.
    EstimateList list(trackingStart.startDate(calendar).addSecs(tenOClock));
    for (const history::LocalDay &day :
         window->lowerBound.daysThrough(window->upperBound, calendar))
        appendShootDay(list, day);
    return list.take();
}

} // namespace tallyro::example::ExampleHistory
