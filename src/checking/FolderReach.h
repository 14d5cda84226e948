#pragma once

#include "history/FileIdentity.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace tallyro::checking {

// Which walks reach a folder. A walk enters every folder below its root on the root's
// device and mount, and never a mount point (another drive, or a bind mount even of the
// same file system) nor a folder on another device (a btrfs subvolume made below it). So a
// walk reaches the folder when it starts at the folder, or at a folder above it on any path
// that shows it, with neither a mount point nor a change of device on the way down.
struct FolderReach {
    history::FileIdentity self;
    // The folders above it from which a walk comes down to it.
    std::vector<history::FileIdentity> reachedFrom;

    bool operator==(const FolderReach &) const = default;

    // True when a walk started at `root` passes through this folder.
    bool isReachedFrom(const history::FileIdentity &root) const;

    // What the file systems on the way tell of each path that is a folder now; the others are
    // left out. Waits for them up to the drive look-up's time limit: never on the GUI thread.
    // Absent when one of them did not answer in time.
    static std::optional<std::map<QString, FolderReach>> of(const std::vector<QString> &paths);
};

} // namespace tallyro::checking
