#pragma once

#include "platform/Bookmark.h"
#include "platform/MountIdentity.h"

#include <QString>

#include <optional>
#include <vector>

namespace tallyro::checking {

class DriveMounts;

// A location's drive shown by another mount than the one its bookmark saved: a desktop mounts
// a drive at another path when its usual one is taken. The location's place on the drive is
// decided as this mount shows it, in every way it would be decided at its own.
struct Remount {
    platform::MountPlace saved;
    platform::MountPlace now;

    // Each mount of the drive that shows the saved path's folder of its file system at
    // another path, in mount order.
    static std::vector<Remount> of(const platform::Bookmark::Saved &saved,
                                   const DriveMounts &mounts);

    // Where `now` shows what `saved` showed at the path; absent where the path is not below
    // the saved mount point or `now` doesn't show that folder of its file system.
    std::optional<QString> pathOf(const QString &path) const;

    bool operator==(const Remount &) const = default;
};

} // namespace tallyro::checking
