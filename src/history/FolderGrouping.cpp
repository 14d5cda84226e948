#include "history/FolderGrouping.h"

#include "history/SaturatingArithmetic.h"

#include <QCollator>
#include <QHash>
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

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar character) {
        return character.unicode() < 0x80;
    });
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
void sortByName(ChangeRefs &changes)
{
    QCollator collator{QLocale()};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, const FileChange *>> keys;
    keys.reserve(changes.size());
    for (const FileChange *change : changes)
        keys.emplace_back(collator.sortKey(change->name), change);
    std::sort(keys.begin(), keys.end(), [](const auto &first, const auto &second) {
        const int order = first.first.compare(second.first);
        if (order != 0)
            return order < 0;
        return first.second->id < second.second->id;
    });
    for (std::size_t index = 0; index < keys.size(); ++index)
        changes[index] = keys[index].second;
}

std::vector<FileChange> copiesOf(const ChangeRefs &changes)
{
    std::vector<FileChange> copies;
    copies.reserve(changes.size());
    for (const FileChange *change : changes)
        copies.push_back(*change);
    return copies;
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

ChangeRefs refsOf(const std::vector<FileChange> &changes)
{
    ChangeRefs refs;
    refs.reserve(changes.size());
    for (const FileChange &change : changes)
        refs.push_back(&change);
    return refs;
}

std::vector<FileChange> filterChanges(const std::vector<FileChange> &changes,
                                      DirectionFilter direction, const QString &searchText)
{
    if (searchText.trimmed().isEmpty() && direction == DirectionFilter::all)
        return changes;
    return copiesOf(filterChangeRefs(refsOf(changes), direction, searchText));
}

ChangeRefs filterChangeRefs(const ChangeRefs &changes, DirectionFilter direction,
                            const QString &searchText)
{
    const QString query = searchText.trimmed();
    if (query.isEmpty() && direction == DirectionFilter::all)
        return changes;
    const QString foldedQuery = foldedForSearch(query);
    const bool asciiQuery = isAscii(query);
    const auto contains = [&](const QString &text) {
        // Plain ASCII has no accents and folds case as ASCII does: no need to normalize.
        if (asciiQuery && isAscii(text))
            return text.contains(query, Qt::CaseInsensitive);
        return foldedForSearch(text).contains(foldedQuery);
    };
    // Many changes share a folder, mostly in runs: test each distinct folder once.
    std::map<std::vector<QString>, bool> folderMatches;
    const std::vector<QString> *lastFolder = nullptr;
    bool lastMatch = false;
    const auto folderMatch = [&](const std::vector<QString> &folder) {
        if (lastFolder && *lastFolder == folder)
            return lastMatch;
        auto found = folderMatches.find(folder);
        if (found == folderMatches.end()) {
            const bool matches = std::any_of(folder.begin(), folder.end(), contains);
            found = folderMatches.emplace(folder, matches).first;
        }
        lastFolder = &folder;
        lastMatch = found->second;
        return lastMatch;
    };
    ChangeRefs kept;
    for (const FileChange *change : changes) {
        if (!passesDirection(*change, direction))
            continue;
        if (query.isEmpty() || contains(change->name) || folderMatch(change->folder))
            kept.push_back(change);
    }
    return kept;
}

ExplorerLevel makeExplorerLevel(const std::vector<FileChange> &changes,
                                const std::optional<FolderRef> &folder)
{
    return makeExplorerLevel(refsOf(changes), folder);
}

ExplorerLevel makeExplorerLevel(const ChangeRefs &changes, const std::optional<FolderRef> &folder)
{
    const std::size_t depth = folder ? folder->components.size() : 0;
    const auto childLength = static_cast<std::ptrdiff_t>(depth + 1);
    ExplorerLevel level;
    // Hashed: the order comes from sorting the summaries afterwards.
    QHash<FolderRef, ChangeTotals> children;
    // Changes come in runs of one folder: a run adds to the child of the change before it.
    const FileChange *previous = nullptr;
    ChangeTotals *previousChild = nullptr;
    for (const FileChange *entry : changes) {
        const FileChange &change = *entry;
        if (folder && !isAtOrBelow(change, *folder))
            continue;
        level.totals.add(change);
        if (change.folder.size() <= depth) {
            level.files.push_back(change);
            continue;
        }
        const bool sameChild = previous && previous->locationID == change.locationID
            && std::equal(change.folder.begin(), change.folder.begin() + childLength,
                          previous->folder.begin());
        if (!sameChild) {
            std::vector<QString> child(change.folder.begin(),
                                       change.folder.begin() + childLength);
            previousChild = &children[FolderRef{change.locationID, std::move(child)}];
        }
        previousChild->add(change);
        previous = entry;
    }
    level.folders.reserve(std::size_t(children.size()));
    for (auto child = children.cbegin(); child != children.cend(); ++child)
        level.folders.push_back({child.key(), child.value()});
    sortSummaries(level.folders, activity);
    std::sort(level.files.begin(), level.files.end(), largerFirst);
    return level;
}

std::vector<FileChange> sortFiles(const std::vector<FileChange> &changes,
                                  const std::optional<FolderRef> &folder, FileSort sort)
{
    return copiesOf(sortFileRefs(refsOf(changes), folder, sort));
}

ChangeRefs sortFileRefs(const ChangeRefs &changes, const std::optional<FolderRef> &folder,
                        FileSort sort)
{
    // Sorting small keys is far cheaper than sorting changes through their addresses.
    struct Entry {
        std::uint64_t size;
        std::int64_t id;
        const FileChange *change;
    };
    std::vector<Entry> order;
    order.reserve(changes.size());
    for (const FileChange *change : changes) {
        if (!folder || isAtOrBelow(*change, *folder))
            order.push_back({magnitude(change->byteDelta), change->id, change});
    }
    switch (sort) {
    case FileSort::largest:
        std::sort(order.begin(), order.end(), [](const Entry &first, const Entry &second) {
            return first.size != second.size ? first.size > second.size : first.id < second.id;
        });
        break;
    case FileSort::newest:
        std::sort(order.begin(), order.end(), [](const Entry &first, const Entry &second) {
            return newerFirst(*first.change, *second.change);
        });
        break;
    case FileSort::name:
        break;
    }
    ChangeRefs files;
    files.reserve(order.size());
    for (const Entry &entry : order)
        files.push_back(entry.change);
    if (sort == FileSort::name)
        sortByName(files);
    return files;
}

} // namespace tallyro::history
