#pragma once

#include "platform/Volume.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tallyro::platform {

// The mounted volumes. Every call asks the system afresh. Only the volumes a call needs are
// asked, each within a time limit, so a file system that stopped answering (a hung network
// or FUSE mount) delays a call by that limit at most and never blocks a look-up of another
// volume. Still, the calls wait for file systems: never on the GUI thread.
class Volumes {
public:
    // Judges a volume by what is known without asking its file system: the mount table and
    // the device (no capacity, creation date or fallback identity yet).
    using Candidate = std::function<bool(const Volume &listed)>;

    virtual ~Volumes() = default;

    // The mounted volumes that `candidate` keeps, hidden ones included, in mount order. Only
    // those are asked for their other facts; one that does not answer in time is kept with
    // `isAnswering` false.
    virtual std::vector<Volume> mountedWhere(const Candidate &candidate) const = 0;

    // Every mounted volume, each asked for its facts.
    std::vector<Volume> mounted() const;

    // The volume that holds an existing path; absent when the path can't be reached. Only
    // that volume is asked; when it does not answer in time, it comes with `isAnswering`
    // false.
    virtual std::optional<Volume> holding(const QString &path) const = 0;

    // The volumes of this machine.
    static const Volumes &system();
};

} // namespace tallyro::platform
