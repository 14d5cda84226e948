#pragma once

#include "platform/Volume.h"

#include <QString>

#include <optional>
#include <vector>

namespace tallyro::platform {

// The mounted volumes. Every call asks the system afresh and may block on file-system calls
// (a hung network mount), so it must never run on the GUI thread.
class Volumes {
public:
    virtual ~Volumes() = default;

    // Every mounted volume, hidden ones included, in mount order.
    virtual std::vector<Volume> mounted() const = 0;

    // The volume that holds an existing path; absent when the path can't be reached.
    virtual std::optional<Volume> holding(const QString &path) const = 0;

    // Where each mount sits, hidden ones included; a walk never crosses one. Asks no
    // mounted file system, so a hung network mount can't block it.
    virtual std::vector<QString> mountPoints() const;

    // The volumes of this machine.
    static const Volumes &system();
};

} // namespace tallyro::platform
