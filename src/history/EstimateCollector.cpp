/*
 * Sorts each walked file by its creation day: files of 10,000,000 bytes or more are kept whole,
 * smaller ones are added to a per-day, per-top-folder group. takeRows then caps the whole files at
 * the 2000 largest, folding the rest into groups, and emits rows for whole files followed by
 * groups in key order. A cache of the last folder seen spares recomputing the top folder for
 * consecutive files of one folder.
 */
#include "history/EstimateCollector.h"

#include "history/EstimateModel.h"
#include "history/NameBytes.h"
#include "history/RelativePath.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tallyro::history {

namespace {

std::vector<QByteArray> folderComponents(const QByteArray &folder)
{
    // An empty folder is the location's root and has no components; splitting it would yield one
    // empty piece.
    if (folder.isEmpty())
        return {};
    const QList<QByteArray> pieces = folder.split('/');
    return {pieces.begin(), pieces.end()};
}

std::vector<QString> decoded(const std::vector<QByteArray> &components)
{
    std::vector<QString> names;
    names.reserve(components.size());
    for (const QByteArray &component : components)
        names.push_back(textKeepingBytes(component));
    return names;
}

QByteArray joined(const std::vector<QByteArray> &components)
{
    return QList<QByteArray>(components.begin(), components.end()).join('/');
}

EstimateRow ownRow(const ScanEntry &entry, LocalDay day)
{
    const auto [folder, name] = splitRelativePath(entry.relativePath);
    return {day, folder, name, entry.size, 1, contributorFolder(folder)};
}

} // namespace

bool EstimateCollector::GroupKey::operator<(const GroupKey &other) const
{
    return std::tie(day, folder) < std::tie(other.day, other.folder);
}

EstimateCollector::EstimateCollector(const DayRange &window, const QTimeZone &zone)
{
    m_days = window.lowerBound.daysThrough(window.upperBound, zone);
    for (const LocalDay &day : m_days)
        m_dayStarts.push_back(day.startDate(zone).toMSecsSinceEpoch() / 1000.0);
    // The start of the day after the window closes the last day's interval; an empty window leaves
    // no bounds at all.
    if (!m_days.empty()) {
        const LocalDay after = m_days.back().addingDays(1, zone);
        m_dayStarts.push_back(after.startDate(zone).toMSecsSinceEpoch() / 1000.0);
    }
}

std::optional<LocalDay> EstimateCollector::creationDay(double created) const
{
    if (std::isnan(created) || m_days.empty())
        return std::nullopt;
    // A file counts only if it was created at or after the first day's start and before the start
    // of the day after the window.
    if (created < m_dayStarts.front() || !(created < m_dayStarts.back()))
        return std::nullopt;
    // The first start later than the instant belongs to the next day, so one step back is the
    // creation day; with starts 100, 200, 300 an instant of 200 finds 300 at index 2 and yields
    // the second day.
    const auto next = std::upper_bound(m_dayStarts.begin(), m_dayStarts.end(), created);
    return m_days[static_cast<std::size_t>(next - m_dayStarts.begin()) - 1];
}

void EstimateCollector::addEstimateBatch(const std::vector<ScanEntry> &batch)
{
    for (const ScanEntry &entry : batch) {
        if (entry.size < 1)
            continue;
        const std::optional<LocalDay> day = creationDay(entry.created);
        if (!day)
            continue;
        if (entry.size >= ownRowBytes)
            m_bigFiles.push_back({entry, *day});
        else
            addToGroup(entry, *day);
    }
}

const std::vector<QByteArray> &EstimateCollector::topFolderOf(const QByteArray &folder)
{
    if (folder != m_lastFolder) {
        std::vector<QByteArray> components = folderComponents(folder);
        // The top folder's length is decided on decoded names, but the kept components stay as raw
        // bytes.
        components.resize(topFolderComponents(decoded(components)).size());
        m_lastFolder = folder;
        m_lastTopFolder = std::move(components);
    }
    return m_lastTopFolder;
}

void EstimateCollector::addToGroup(const ScanEntry &entry, LocalDay day)
{
    GroupKey key{day, topFolderOf(splitRelativePath(entry.relativePath).first)};
    Group &group = m_groups[std::move(key)];
    group.totals += EstimateTotals{entry.size, 1};
    // A group of one remembers its file so takeRows can write it as a named row; a second file
    // drops it.
    if (group.totals.files == 1)
        group.only = entry;
    else
        group.only.reset();
}

void EstimateCollector::sortBigFiles()
{
    std::stable_sort(m_bigFiles.begin(), m_bigFiles.end(),
                     [](const BigFile &left, const BigFile &right) {
                         return left.entry.size > right.entry.size;
                     });
}

std::vector<EstimateRow> EstimateCollector::takeRows()
{
    // With 2005 big files, the 5 smallest after the size sort join their day's group and the 2000
    // largest keep own rows.
    if (m_bigFiles.size() > mostOwnRows) {
        sortBigFiles();
        for (std::size_t index = mostOwnRows; index < m_bigFiles.size(); ++index)
            addToGroup(m_bigFiles[index].entry, m_bigFiles[index].day);
        m_bigFiles.resize(mostOwnRows);
    }
    std::vector<EstimateRow> rows;
    rows.reserve(m_bigFiles.size() + m_groups.size());
    for (const BigFile &file : m_bigFiles)
        rows.push_back(ownRow(file.entry, file.day));
    // The map yields groups ordered by day, then by folder components.
    for (const auto &[key, group] : m_groups) {
        if (group.only) {
            rows.push_back(ownRow(*group.only, key.day));
        } else {
            const QByteArray folder = joined(key.folder);
            rows.push_back({key.day, folder, QByteArray(), group.totals.bytes,
                            group.totals.files, contributorFolder(folder)});
        }
    }
    m_bigFiles.clear();
    m_groups.clear();
    return rows;
}

} // namespace tallyro::history
