#pragma once

#include "history/DirectionFilter.h"
#include "history/ExplorerLevel.h"
#include "history/FileChange.h"
#include "history/FileSort.h"
#include "history/FolderRef.h"
#include "history/FolderSummary.h"
#include "history/LocationID.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <set>
#include <vector>

namespace tallyro::history {

ChangeRefs refsOf(const std::vector<FileChange> &changes);

// Folders shown and counted as one item (application bundles, libraries, documents that
// are folders), by lowercase extension.
const std::set<QString> &packageExtensions();

// Whether one folder name is a package: it has an extension after a dot that is not its
// first character, and that extension, lowercased, is a package extension.
bool isPackageComponent(const QString &component);

// Whether the last component names a package; false for the root.
bool isPackagePath(const std::vector<QString> &components);

// The folder that groups a change at the given depth; stops after a package component.
FolderRef folderKey(const std::vector<QString> &components, const LocationID &locationID,
                    std::size_t depth);

// Code-point order of the names, no locale, case or number folding; a prefix comes first.
bool componentsPrecede(const std::vector<QString> &first, const std::vector<QString> &second);

// Code-point order of two texts (UTF-16 order differs above the surrogate range).
bool precedesInCodePointOrder(QStringView first, QStringView second);

// Sums the changes per folder key and ranks the folders by their net change.
std::vector<FolderSummary> folderSummaries(const std::vector<FileChange> &changes,
                                           std::size_t depth,
                                           std::optional<std::size_t> limit = std::nullopt);

// Drops net-zero folders, orders by the size of the net change (ties by location, then
// folder) and keeps at most `limit`.
std::vector<FolderSummary> rankFolderSummaries(std::vector<FolderSummary> summaries,
                                               std::optional<std::size_t> limit = std::nullopt);

// The changes matching a direction and a search text (ignoring case and accents) in their
// name or any folder name, in input order.
std::vector<FileChange> filterChanges(const std::vector<FileChange> &changes,
                                      DirectionFilter direction, const QString &searchText);

ChangeRefs filterChangeRefs(const ChangeRefs &changes, DirectionFilter direction,
                            const QString &searchText);

// One level of the explorer: the whole history when `folder` is absent. Its files point into
// `changes`.
ExplorerLevel makeExplorerLevel(const std::vector<FileChange> &changes,
                                const std::optional<FolderRef> &folder);
// Its files would point into a list about to go.
ExplorerLevel makeExplorerLevel(std::vector<FileChange> &&changes,
                                const std::optional<FolderRef> &folder) = delete;
ExplorerLevel makeExplorerLevel(const ChangeRefs &changes, const std::optional<FolderRef> &folder);

// Every change at or below the folder (all when absent), in the chosen order.
std::vector<FileChange> sortFiles(const std::vector<FileChange> &changes,
                                  const std::optional<FolderRef> &folder, FileSort sort);
ChangeRefs sortFileRefs(const ChangeRefs &changes, const std::optional<FolderRef> &folder,
                        FileSort sort);

} // namespace tallyro::history
