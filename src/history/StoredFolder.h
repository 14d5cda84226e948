#pragma once

#include "history/FolderNames.h"
#include "history/FolderSummary.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHashFunctions>
#include <QString>

#include <functional>
#include <unordered_map>
#include <vector>

namespace tallyro::history {

class SQLiteStatement;

// Looks stored texts up by view, so a row's text is not copied just to be found.
struct StoredTextHash {
    using is_transparent = void;
    std::size_t operator()(QByteArrayView text) const { return qHash(text); }
};

// Folder texts already split during one query, so rows of one folder split it once. Rows
// of one folder tend to follow each other, so the last one is tried first.
struct StoredFolderCache {
    using Folders =
        std::unordered_map<QByteArray, FolderNames, StoredTextHash, std::equal_to<>>;

    Folders folders;
    const Folders::value_type *last = nullptr;
};

// A stored folder text (names joined with "/") as its components. Every "/" divides, so
// empty pieces stay; the empty text is the location's root and has no components. Each name
// keeps its bytes (textKeepingBytes). The rows of one folder share its names.
const FolderNames &splitStoredFolder(QByteArrayView folder, StoredFolderCache &cache);

// The components of a stored contributor text, keeping their bytes; empty pieces are dropped,
// so the empty text stands for the location itself.
std::vector<QString> contributorComponents(const QByteArray &contributor);

// Steps a bound statement whose rows are (location, contributor, added, freed, count) and
// ranks the folders by their net change, keeping at most `limit` (a negative limit keeps
// none).
std::vector<FolderSummary> rankContributorRows(SQLiteStatement &statement, int limit);

} // namespace tallyro::history
