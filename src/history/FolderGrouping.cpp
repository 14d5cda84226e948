#include "history/FolderGrouping.h"

#include "history/SaturatingArithmetic.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <span>
#include <unordered_map>
#include <utility>

namespace tallyro::history {

namespace {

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

bool startsWith(std::span<const QString> components, std::span<const QString> prefix)
{
    return prefix.size() <= components.size()
        && std::ranges::equal(prefix, components.first(prefix.size()));
}

bool isAtOrBelow(const FileChange &change, const FolderRef &folder)
{
    return change.locationID == folder.locationID
        && startsWith(change.folder.names(), folder.components);
}

// Folder names in code-point order; a prefix comes first.
bool namesPrecede(std::span<const QString> first, std::span<const QString> second)
{
    return std::ranges::lexicographical_compare(
        first, second, [](const QString &left, const QString &right) {
            return precedesInCodePointOrder(left, right);
        });
}

std::uint64_t activity(const ChangeTotals &totals)
{
    return magnitude(totals.added) + magnitude(totals.freed);
}

// Folders whose added and freed space cancel out are not ranked.
bool hasNetChange(const ChangeTotals &totals)
{
    return totals.added != totals.freed;
}

std::uint64_t netSize(const ChangeTotals &totals)
{
    return magnitude(saturatingSubtract(totals.added, totals.freed));
}

// What ranking looks at: a folder's totals, its location and its names.
struct RankedFolder {
    const ChangeTotals &totals;
    const LocationID &locationID;
    std::span<const QString> names;
};

// Largest first by `size`; equal sizes by location identifier, then folder names, both in
// code-point order.
template <typename Size>
bool ranksBefore(Size size, const RankedFolder &first, const RankedFolder &second)
{
    const std::uint64_t firstSize = size(first.totals);
    const std::uint64_t secondSize = size(second.totals);
    if (firstSize != secondSize)
        return firstSize > secondSize;
    if (first.locationID != second.locationID)
        return precedesInCodePointOrder(first.locationID.rawValue, second.locationID.rawValue);
    return namesPrecede(first.names, second.names);
}

template <typename Size>
void sortSummaries(std::vector<FolderSummary> &summaries, Size size)
{
    const auto ranked = [](const FolderSummary &summary) {
        return RankedFolder{summary.totals, summary.ref.locationID, summary.ref.components};
    };
    std::stable_sort(summaries.begin(), summaries.end(),
                     [&](const FolderSummary &first, const FolderSummary &second) {
                         return ranksBefore(size, ranked(first), ranked(second));
                     });
}

// The number of folder names that group a change at the given depth: it stops after a
// package.
std::size_t groupLength(const std::vector<QString> &components, std::size_t depth)
{
    const std::size_t taken = std::min(depth, components.size());
    for (std::size_t index = 0; index < taken; ++index) {
        if (isPackageComponent(components[index]))
            return index + 1;
    }
    return taken;
}

// A folder group by the first change in it: that change's location and the first `length`
// names of its folder. The changes outlive the grouping, so no names are copied.
struct GroupKey {
    const FileChange *change;
    std::size_t length;

    std::span<const QString> components() const
    {
        return std::span(change->folder.names()).first(length);
    }
    bool operator==(const GroupKey &other) const
    {
        return change->locationID == other.change->locationID
            && std::ranges::equal(components(), other.components());
    }
};

struct GroupKeyHash {
    std::size_t operator()(const GroupKey &key) const
    {
        const std::span<const QString> components = key.components();
        return qHashRange(components.begin(), components.end(), qHash(key.change->locationID));
    }
};

// Hashed rather than ordered: the groups are ranked by size and folder afterwards.
using FolderGroups = std::unordered_map<GroupKey, ChangeTotals, GroupKeyHash>;

// Whether the change falls in the group of `key`, made with the same depth: the group's
// folder starts the change's, and ends where the depth or a package ends that folder.
bool isInGroup(const FileChange &change, const GroupKey &key, bool keyEndsInPackage,
               std::size_t depth)
{
    return change.locationID == key.change->locationID
        && startsWith(change.folder.names(), key.components())
        && (key.length == std::min(depth, change.folder.size()) || keyEndsInPackage);
}

// Ranks the groups as rankFolderSummaries ranks summaries, by reference: a day of many
// changes has many folders, and only those kept are copied. Keys are distinct, so the
// order is total and needs no stable sort.
std::vector<FolderSummary> rankGroups(const FolderGroups &grouped,
                                      std::optional<std::size_t> limit)
{
    std::vector<const FolderGroups::value_type *> ranked;
    ranked.reserve(grouped.size());
    for (const FolderGroups::value_type &group : grouped) {
        if (hasNetChange(group.second))
            ranked.push_back(&group);
    }
    const auto kept = ranked.begin()
        + static_cast<std::ptrdiff_t>(std::min(limit.value_or(ranked.size()), ranked.size()));
    const auto rankedFolder = [](const FolderGroups::value_type *group) {
        return RankedFolder{group->second, group->first.change->locationID,
                            group->first.components()};
    };
    std::partial_sort(ranked.begin(), kept, ranked.end(),
                      [&](const auto *first, const auto *second) {
                          return ranksBefore(netSize, rankedFolder(first), rankedFolder(second));
                      });
    std::vector<FolderSummary> summaries;
    summaries.reserve(static_cast<std::size_t>(kept - ranked.begin()));
    for (auto group = ranked.begin(); group != kept; ++group) {
        const std::span<const QString> names = (*group)->first.components();
        summaries.push_back({{(*group)->first.change->locationID, {names.begin(), names.end()}},
                             (*group)->second});
    }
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

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) {
        return static_cast<unsigned char>(byte) < 0x80;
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

bool largerFirst(const FileChange *first, const FileChange *second)
{
    const std::uint64_t firstSize = magnitude(first->byteDelta);
    const std::uint64_t secondSize = magnitude(second->byteDelta);
    if (firstSize != secondSize)
        return firstSize > secondSize;
    return first->id < second->id;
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
    const auto length = static_cast<std::ptrdiff_t>(groupLength(components, depth));
    return {locationID, {components.begin(), components.begin() + length}};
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
    return namesPrecede(first, second);
}

std::vector<FolderSummary> folderSummaries(const std::vector<FileChange> &changes,
                                           std::size_t depth, std::optional<std::size_t> limit)
{
    FolderGroups grouped;
    // Changes of one folder tend to follow each other: one in the group of the change before
    // it is added there without making its key and looking it up.
    FolderGroups::value_type *group = nullptr;
    bool groupEndsInPackage = false;
    for (const FileChange &change : changes) {
        if (!group || !isInGroup(change, group->first, groupEndsInPackage, depth)) {
            const GroupKey key{&change, groupLength(change.folder, depth)};
            group = &*grouped.try_emplace(key).first;
            groupEndsInPackage = key.length > 0 && isPackageComponent(key.components().back());
        }
        group->second.add(change);
    }
    return rankGroups(grouped, limit);
}

std::vector<FolderSummary> rankFolderSummaries(std::vector<FolderSummary> summaries,
                                               std::optional<std::size_t> limit)
{
    std::erase_if(summaries, [](const FolderSummary &summary) {
        return !hasNetChange(summary.totals);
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
    const QByteArray asciiQueryBytes = asciiQuery ? query.toLatin1() : QByteArray();
    // Plain ASCII names are searched in their bytes: no text is made for each change.
    const auto nameContains = [&](const FileName &name) {
        if (asciiQuery && isAscii(name.bytes()))
            return QLatin1StringView(name.bytes())
                .contains(QLatin1StringView(asciiQueryBytes), Qt::CaseInsensitive);
        return contains(name.text());
    };
    // The changes of one folder share its list of names: each list is tested once, keyed by
    // its address, so that no names are copied or compared for a million changes.
    std::unordered_map<const std::vector<QString> *, bool> folderMatches;
    const auto folderMatch = [&](const FolderNames &folder) {
        const auto [found, isNew] = folderMatches.try_emplace(&folder.names());
        if (isNew)
            found->second = std::any_of(folder.begin(), folder.end(), contains);
        return found->second;
    };
    ChangeRefs kept;
    for (const FileChange *change : changes) {
        if (!passesDirection(*change, direction))
            continue;
        if (query.isEmpty() || nameContains(change->name) || folderMatch(change->folder))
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
            level.files.push_back(entry);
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
