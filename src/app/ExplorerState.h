/*
 * Describes what one change explorer shows (its mode, folder, direction filter, search text, sort
 * and page) so the explorers can key their caches on it. The defaulted equality and the qHash
 * below make it usable as a QHash key.
 */
#pragma once

#include "history/DirectionFilter.h"
#include "history/FileSort.h"
#include "history/FolderRef.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <optional>

namespace tallyro::app {

enum class ExplorerMode { folders, files };

// Maps each mode to a fixed word, which qHash hashes in place of the enum value.
inline QString storedWord(ExplorerMode mode)
{
    return mode == ExplorerMode::folders ? QStringLiteral("folders") : QStringLiteral("files");
}

// What one change explorer shows; part of the explorers' cache keys.
struct ExplorerState {
    ExplorerMode mode = ExplorerMode::folders;
    // Absent at the top level.
    std::optional<history::FolderRef> folder;
    history::DirectionFilter direction = history::DirectionFilter::all;
    QString search;
    history::FileSort sort = history::FileSort::largest;
    // 0-based.
    std::int64_t page = 0;

    bool operator==(const ExplorerState &) const = default;
};

// Hashes each member in declaration order. The folder goes in as a presence flag, then its
// location's raw ID, its component count and each component in turn.
inline size_t qHash(const ExplorerState &state, size_t seed = 0)
{
    seed = qHash(storedWord(state.mode), seed);
    seed = qHashMulti(seed, state.folder.has_value() ? 1 : 0);
    if (state.folder) {
        seed = qHashMulti(seed, state.folder->locationID.rawValue,
                          static_cast<qsizetype>(state.folder->components.size()));
        for (const QString &component : state.folder->components)
            seed = qHashMulti(seed, component);
    }
    return qHashMulti(seed, history::storedWord(state.direction), state.search,
                      history::storedWord(state.sort), state.page);
}

} // namespace tallyro::app
