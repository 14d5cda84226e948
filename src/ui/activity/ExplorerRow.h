#pragma once

#include "history/FileChange.h"
#include "history/FolderSummary.h"

#include <QString>

#include <variant>

namespace tallyro::ui {

// One row of an explorer list: a child folder or a file change.
struct ExplorerRow {
    std::variant<history::FolderSummary, history::FileChange> item;

    const history::FolderSummary *folder() const
    {
        return std::get_if<history::FolderSummary>(&item);
    }
    const history::FileChange *file() const { return std::get_if<history::FileChange>(&item); }

    // "d:" + location + "/" + components for folders, "f:" + id for files: never the same.
    QString identity() const;
};

} // namespace tallyro::ui
