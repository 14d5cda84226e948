#pragma once

#include "platform/DrivePlace.h"
#include "platform/MountEntry.h"
#include "platform/Volumes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tallyro::history {

// Places whose files no walk tracks (their space still counts), each followed to where it
// really is, whatever links name it: each file system on the way is asked within its answer
// limit, and a place whose way does not answer keeps its named path only.
// A place is followed the first time a walk that may meet it needs it, and kept for the later
// walks until the mount table changes: a table of hundreds of mounts names as many trash
// folders. A trash at the top of a mount lies on that mount's drive (a drive's trash is never
// a link), so only walks on that drive follow it: a drive that stopped answering holds up no
// walk of another drive. Followed by one thread at a time (the one that makes the rules).
class ExcludedPlaces {
public:
    // A place known on its drive, left out on that drive alone, wherever it is mounted; and
    // the path it was saved at, if it was (a statement), where a walk that can't tell where
    // its mount shows the drive's places leaves it out instead.
    struct OnDrive {
        platform::DrivePlace place;
        QString saved = {};
    };

    ExcludedPlaces() = default;
    explicit ExcludedPlaces(std::vector<QString> places, std::vector<OnDrive> onDrives = {});

    const std::vector<QString> &named() const { return m_named; }

    // Where each place a walk from `root` (found as it really is) may meet really is, asked
    // through `volumes`; absent for a place that can't lie on the root's drive and for one
    // whose way did not answer.
    std::vector<std::optional<platform::RealPath>>
    foundFor(const platform::RealPath &root, const platform::Volumes &volumes) const;

    // Where the mount that holds `root` (found as it really is), a mount of the drive
    // `volume`, shows the places on that drive: a walk from the root meets them there alone.
    // Absent where that can't be told: the drive or the root's mount is unknown.
    std::optional<std::vector<QString>> shownFor(const platform::RealPath &root,
                                                 const QString &volume) const;
    // The paths the places that may lie on the drive `volume` (on any drive, where it is
    // unknown) were saved at.
    std::vector<QString> savedFor(const QString &volume) const;

private:
    struct Place {
        // The named path, cleaned.
        QString asked;
        // For a trash at the top of a mount: that mount's device, the only drive it lies on.
        std::optional<std::uint64_t> drive;
        // Absent until followed.
        std::optional<std::optional<platform::RealPath>> found;
    };

    // Judges the places by the current mount table, forgetting where they were found.
    void takeTable(const std::vector<platform::MountEntry> &mounts,
                   std::uint64_t tableChange) const;

    std::vector<QString> m_named;
    std::vector<OnDrive> m_onDrives;
    // Filled as walks need it.
    mutable std::vector<Place> m_places;
    // The mount table's count of changes before the places were judged: once it rose, a
    // place may lead elsewhere (see platform::MountTable).
    mutable std::optional<std::uint64_t> m_tableChange;
};

// This user's trash folders at the top of a drive, relative to its top: ".Trash-<uid>", and
// "<uid>" inside a shared ".Trash".
std::array<QByteArray, 2> topTrashNames();

} // namespace tallyro::history
