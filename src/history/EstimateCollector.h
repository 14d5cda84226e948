#pragma once

#include "history/DayRange.h"
#include "history/EstimateRow.h"
#include "history/EstimateTotals.h"
#include "history/LocalDay.h"
#include "history/ScanEntry.h"

#include <QByteArray>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tallyro::history {

// Turns the files of an estimate walk into estimate rows. Only files created inside the
// window count. A large file keeps a row of its own (at most 2000 of them); smaller files
// are summed per creation day and top folder, so memory grows with the number of groups
// and large files, never with the number of files walked.
class EstimateCollector {
public:
    static constexpr std::int64_t ownRowBytes = 10'000'000;
    static constexpr std::size_t mostOwnRows = 2000;

    // The files of one group: created on one day below one top folder.
    struct GroupKey {
        LocalDay day;
        std::vector<QByteArray> folder;

        bool operator==(const GroupKey &) const = default;
        bool operator<(const GroupKey &other) const;
    };

    struct Group {
        EstimateTotals totals;
        // The group's file while it holds exactly one.
        std::optional<ScanEntry> only;
    };

    EstimateCollector(const DayRange &window, const QTimeZone &zone);

    // The walk's batch handler: keeps each file created in the window with 1 byte or more.
    void addEstimateBatch(const std::vector<ScanEntry> &batch);
    // The rows to write: the large files first, then one row per group. Empties the
    // collector.
    std::vector<EstimateRow> takeRows();

private:
    struct BigFile {
        ScanEntry entry;
        LocalDay day;
    };

    std::optional<LocalDay> creationDay(double created) const;
    void addToGroup(const ScanEntry &entry, LocalDay day);
    // Largest first; equal sizes keep the order the walk found them in.
    void sortBigFiles();
    const std::vector<QByteArray> &topFolderOf(const QByteArray &folder);

    // Start instants (seconds since 1970) of every window day and of the day after it.
    std::vector<double> m_dayStarts;
    std::vector<LocalDay> m_days;
    std::vector<BigFile> m_bigFiles;
    std::map<GroupKey, Group> m_groups;
    // Files of one folder arrive together, so the last folder's key is usually reused.
    QByteArray m_lastFolder;
    std::vector<QByteArray> m_lastTopFolder;
};

} // namespace tallyro::history
