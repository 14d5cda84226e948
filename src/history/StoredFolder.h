#pragma once

#include "history/FolderSummary.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace tallyro::history {

class SQLiteStatement;

// Folder texts already split during one query, so rows of one folder split it once.
using StoredFolderCache = QHash<QByteArray, std::vector<QString>>;

// A stored folder text (names joined with "/") as its components. Every "/" divides, so
// empty pieces stay; the empty text is the location's root and has no components. Names
// that are not valid UTF-8 are decoded lossily: they are only shown. The reference holds
// until the cache is next changed.
const std::vector<QString> &splitStoredFolder(const QByteArray &folder, StoredFolderCache &cache);

// The components of a stored contributor text; empty pieces are dropped, so the empty
// text stands for the location itself.
std::vector<QString> contributorComponents(const QByteArray &contributor);

// Steps a bound statement whose rows are (location, contributor, added, freed, count) and
// ranks the folders by their net change, keeping at most `limit` (a negative limit keeps
// none).
std::vector<FolderSummary> rankContributorRows(SQLiteStatement &statement, int limit);

} // namespace tallyro::history
