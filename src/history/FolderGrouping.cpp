#include "history/FolderGrouping.h"

#include "history/SaturatingArithmetic.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <map>
#include <utility>

namespace tallyro::history {

namespace {

using FolderKey = std::pair<LocationID, std::vector<QString>>;

// Places surrogates after the rest of the basic plane, so UTF-16 units compare in
// code-point order.
char16_t codePointOrderKey(char16_t unit)
{
    if (unit >= 0xD800 && unit < 0xE000)
        return static_cast<char16_t>(unit + 0x2000);
    if (unit >= 0xE000)
        return static_cast<char16_t>(unit - 0x800);
    return unit;
}

bool startsWith(const std::vector<QString> &components, const std::vector<QString> &prefix)
{
    return prefix.size() <= components.size()
        && std::equal(prefix.begin(), prefix.end(), components.begin());
}

bool isAtOrBelow(const FileChange &change, const FolderRef &folder)
{
    return change.locationID == folder.locationID && startsWith(change.folder, folder.components);
}

// Location identifier, then folder names, both in code-point order.
bool refPrecedes(const FolderRef &first, const FolderRef &second)
{
    if (first.locationID != second.locationID)
        return precedesInCodePointOrder(first.locationID.rawValue, second.locationID.rawValue);
    return componentsPrecede(first.components, second.components);
}

std::uint64_t activity(const ChangeTotals &totals)
{
    return magnitude(totals.added) + magnitude(totals.freed);
}

std::uint64_t netSize(const ChangeTotals &totals)
{
    return magnitude(saturatingSubtract(totals.added, totals.freed));
}

// Sorts largest first by `size`, equal sizes by folder.
template <typename Size>
void sortSummaries(std::vector<FolderSummary> &summaries, Size size)
{
    std::stable_sort(summaries.begin(), summaries.end(),
                     [&](const FolderSummary &first, const FolderSummary &second) {
                         const std::uint64_t firstSize = size(first.totals);
                         const std::uint64_t secondSize = size(second.totals);
                         if (firstSize != secondSize)
                             return firstSize > secondSize;
                         return refPrecedes(first.ref, second.ref);
                     });
}

std::vector<FolderSummary> summariesOf(std::map<FolderKey, ChangeTotals> &&grouped)
{
    std::vector<FolderSummary> summaries;
    summaries.reserve(grouped.size());
    for (auto &[key, totals] : grouped)
        summaries.push_back({{key.first, std::move(key.second)}, totals});
    return summaries;
}

// Case and accents are folded away: decompose, drop the combining marks, fold case.
QString foldedForSearch(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar character : decomposed) {
        const QChar::Category category = character.category();
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining
            && category != QChar::Mark_Enclosing)
            folded.append(character);
    }
    return folded.toCaseFolded();
}

bool passesDirection(const FileChange &change, DirectionFilter direction)
{
    switch (direction) {
    case DirectionFilter::all:
        return true;
    case DirectionFilter::added:
        return change.byteDelta > 0;
    case DirectionFilter::freed:
        return change.byteDelta < 0;
    }
    return true;
}

bool largerFirst(const FileChange &first, const FileChange &second)
{
    const std::uint64_t firstSize = magnitude(first.byteDelta);
    const std::uint64_t secondSize = magnitude(second.byteDelta);
    if (firstSize != secondSize)
        return firstSize > secondSize;
    return first.id < second.id;
}

bool newerFirst(const FileChange &first, const FileChange &second)
{
    if (first.observedAt != second.observedAt)
        return first.observedAt > second.observedAt;
    return first.id < second.id;
}

// Names as a file manager lists them: case-insensitive, digit runs by their value.
void sortByName(std::vector<FileChange> &changes)
{
    QCollator collator{QLocale()};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, std::size_t>> keys;
    keys.reserve(changes.size());
    for (std::size_t index = 0; index < changes.size(); ++index)
        keys.emplace_back(collator.sortKey(changes[index].name), index);
    std::sort(keys.begin(), keys.end(), [&](const auto &first, const auto &second) {
        const int order = first.first.compare(second.first);
        if (order != 0)
            return order < 0;
        return changes[first.second].id < changes[second.second].id;
    });
    std::vector<FileChange> sorted;
    sorted.reserve(changes.size());
    for (const auto &key : keys)
        sorted.push_back(std::move(changes[key.second]));
    changes = std::move(sorted);
}

} // namespace

const std::set<QString> &packageExtensions()
{
    static const std::set<QString> extensions{
        u"app"_qs,           u"bundle"_qs,        u"framework"_qs,     u"plugin"_qs,
        u"appex"_qs,         u"kext"_qs,          u"xpc"_qs,           u"fcpbundle"_qs,
        u"photoslibrary"_qs, u"imovielibrary"_qs, u"musiclibrary"_qs,  u"tvlibrary"_qs,
        u"logicx"_qs,        u"band"_qs,          u"xcodeproj"_qs,     u"xcworkspace"_qs,
        u"xcarchive"_qs,     u"playground"_qs,    u"pages"_qs,         u"numbers"_qs,
        u"key"_qs,           u"rtfd"_qs,          u"sparsebundle"_qs,
    };
    return extensions;
}

bool isPackageComponent(const QString &component)
{
    const qsizetype dot = component.lastIndexOf(u'.');
    if (dot <= 0)
        return false;
    return packageExtensions().contains(component.mid(dot + 1).toLower());
}

bool isPackagePath(const std::vector<QString> &components)
{
    return !components.empty() && isPackageComponent(components.back());
}

FolderRef folderKey(const std::vector<QString> &components, const LocationID &locationID,
                    std::size_t depth)
{
    FolderRef key{locationID, {}};
    const std::size_t taken = std::min(depth, components.size());
    for (std::size_t index = 0; index < taken; ++index) {
        key.components.push_back(components[index]);
        if (isPackageComponent(components[index]))
            break;
    }
    return key;
}

bool precedesInCodePointOrder(QStringView first, QStringView second)
{
    const auto [firstEnd, secondEnd] =
        std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    if (secondEnd == second.end())
        return false;
    if (firstEnd == first.end())
        return true;
    return codePointOrderKey(firstEnd->unicode()) < codePointOrderKey(secondEnd->unicode());
}

bool componentsPrecede(const std::vector<QString> &first, const std::vector<QString> &second)
{
    return std::lexicographical_compare(first.begin(), first.end(), second.begin(), second.end(),
                                        [](const QString &left, const QString &right) {
                                            return precedesInCodePointOrder(left, right);
                                        });
}

std::vector<FolderSummary> folderSummaries(const std::vector<FileChange> &changes,
                                           std::size_t depth, std::optional<std::size_t> limit)
{
    std::map<FolderKey, ChangeTotals> grouped;
    for (const FileChange &change : changes) {
        FolderRef key = folderKey(change.folder, change.locationID, depth);
        grouped[{std::move(key.locationID), std::move(key.components)}].add(change);
    }
    return rankFolderSummaries(summariesOf(std::move(grouped)), limit);
}

std::vector<FolderSummary> rankFolderSummaries(std::vector<FolderSummary> summaries,
                                               std::optional<std::size_t> limit)
{
    std::erase_if(summaries, [](const FolderSummary &summary) {
        return summary.totals.added == summary.totals.freed;
    });
    sortSummaries(summaries, netSize);
    if (limit && summaries.size() > *limit)
        summaries.resize(*limit);
    return summaries;
}

std::vector<FileChange> filterChanges(const std::vector<FileChange> &changes,
                                      DirectionFilter direction, const QString &searchText)
{
    const QString query = searchText.trimmed();
    if (query.isEmpty() && direction == DirectionFilter::all)
        return changes;
    const QString foldedQuery = foldedForSearch(query);
    const auto contains = [&](const QString &text) {
        return foldedForSearch(text).contains(foldedQuery);
    };
    // Many changes share a folder: test each distinct folder once.
    std::map<std::vector<QString>, bool> folderMatches;
    const auto folderMatch = [&](const std::vector<QString> &folder) {
        auto found = folderMatches.find(folder);
        if (found == folderMatches.end()) {
            const bool matches = std::any_of(folder.begin(), folder.end(), contains);
            found = folderMatches.emplace(folder, matches).first;
        }
        return found->second;
    };
    std::vector<FileChange> kept;
    for (const FileChange &change : changes) {
        if (!passesDirection(change, direction))
            continue;
        if (query.isEmpty() || contains(change.name) || folderMatch(change.folder))
            kept.push_back(change);
    }
    return kept;
}

ExplorerLevel makeExplorerLevel(const std::vector<FileChange> &changes,
                                const std::optional<FolderRef> &folder)
{
    const std::size_t depth = folder ? folder->components.size() : 0;
    ExplorerLevel level;
    std::map<FolderKey, ChangeTotals> children;
    for (const FileChange &change : changes) {
        if (folder && !isAtOrBelow(change, *folder))
            continue;
        level.totals.add(change);
        if (change.folder.size() <= depth) {
            level.files.push_back(change);
            continue;
        }
        std::vector<QString> child(change.folder.begin(),
                                   change.folder.begin() + static_cast<std::ptrdiff_t>(depth + 1));
        children[{change.locationID, std::move(child)}].add(change);
    }
    level.folders = summariesOf(std::move(children));
    sortSummaries(level.folders, activity);
    std::sort(level.files.begin(), level.files.end(), largerFirst);
    return level;
}

std::vector<FileChange> sortFiles(const std::vector<FileChange> &changes,
                                  const std::optional<FolderRef> &folder, FileSort sort)
{
    std::vector<FileChange> files;
    std::copy_if(changes.begin(), changes.end(), std::back_inserter(files),
                 [&](const FileChange &change) {
                     return !folder || isAtOrBelow(change, *folder);
                 });
    switch (sort) {
    case FileSort::largest:
        std::sort(files.begin(), files.end(), largerFirst);
        break;
    case FileSort::newest:
        std::sort(files.begin(), files.end(), newerFirst);
        break;
    case FileSort::name:
        sortByName(files);
        break;
    }
    return files;
}

} // namespace tallyro::history
