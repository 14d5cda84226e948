/*
 * Splits stored folder and contributor texts into name components and ranks the rows of a
 * contributor query. splitStoredFolder memoizes each split in a cache the caller owns, and its
 * last pointer skips the hash lookup when the same folder repeats.
 */
#include "history/StoredFolder.h"

#include "history/FolderGrouping.h"
#include "history/NameBytes.h"
#include "history/SQLiteStatement.h"

#include <algorithm>

namespace tallyro::history {

const FolderNames &splitStoredFolder(QByteArrayView folder, StoredFolderCache &cache)
{
    // The pointer into the unordered_map stays valid after later emplaces, because rehashing does
    // not move the map's nodes.
    if (cache.last && QByteArrayView(cache.last->first) == folder)
        return cache.last->second;
    auto found = cache.folders.find(folder);
    if (found == cache.folders.end()) {
        std::vector<QString> components;
        // Empty text yields no components, while "a//b" splits into three, keeping the empty
        // middle piece.
        if (!folder.isEmpty()) {
            for (const QByteArray &piece : folder.toByteArray().split('/'))
                components.push_back(textKeepingBytes(piece));
        }
        found = cache.folders.emplace(folder.toByteArray(), FolderNames(std::move(components)))
                    .first;
    }
    cache.last = &*found;
    return found->second;
}

std::vector<QString> contributorComponents(const QByteArray &contributor)
{
    std::vector<QString> components;
    for (const QByteArray &piece : contributor.split('/')) {
        if (!piece.isEmpty())
            components.push_back(textKeepingBytes(piece));
    }
    return components;
}

std::vector<FolderSummary> rankContributorRows(SQLiteStatement &statement, int limit)
{
    std::vector<FolderSummary> summaries;
    while (statement.step()) {
        FolderRef folder{LocationID{statement.text(0)},
                         contributorComponents(statement.textBytes(1))};
        ChangeTotals totals{statement.integer(2), statement.integer(3), statement.integer(4)};
        summaries.push_back({std::move(folder), totals});
    }
    // A negative limit becomes zero, so a limit of -3 keeps no summaries.
    const auto kept = static_cast<std::size_t>(std::max(limit, 0));
    return rankFolderSummaries(std::move(summaries), kept);
}

} // namespace tallyro::history
