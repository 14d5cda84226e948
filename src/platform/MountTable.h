#pragma once

#include "platform/MountEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tallyro::platform {

// The kernel's table of mounts, in mount order (a later mount hides an earlier one at the
// same place).
class MountTable {
public:
    // Lines that don't have the mountinfo shape are skipped.
    static std::vector<MountEntry> parse(QByteArrayView text);

    // The text of /proc/self/mountinfo; empty when it can't be read. Read again only once the
    // kernel has flagged a change of the table (a mount, an unmount or a remount anywhere)
    // since it was last read: tables of hundreds of mounts are common, and every question
    // about a path or a drive needs the table. Safe on any thread.
    static QByteArray readCurrent();

    // The current table, parsed, read as readCurrent reads it.
    static std::shared_ptr<const std::vector<MountEntry>> current();

    // One reading of the kernel's table: its text, its entries with the unique numbers the
    // kernel gives their mounts (see UniqueMountIds), and the count of changes flagged before
    // it was read (see changeCount).
    struct Reading {
        QByteArray text;
        std::shared_ptr<const std::vector<MountEntry>> entries;
        std::uint64_t change = 0;
    };

    // The current table with its text, read as readCurrent reads it.
    static Reading reading();
    // The table read now, whatever was flagged: what readCurrent and current answer from then
    // on.
    static Reading readNow();

    // How many changes of the table the kernel has flagged since the process first asked (see
    // MountChanges); what was read before the count last rose is stale.
    static std::uint64_t changeCount();

    // Whether the absolute path is the folder or lies below it; the folder may end in "/".
    static bool isAtOrBelow(const QString &path, const QString &folder);

    // The mount that holds `canonicalPath` (absolute, no symbolic links): the deepest mount
    // point above it. When `device` is given, mounts of that device are preferred, so a path
    // whose mount point was covered by a later mount at a parent folder still finds its own.
    static std::optional<MountEntry> holding(const std::vector<MountEntry> &entries,
                                             const QString &canonicalPath,
                                             std::optional<std::uint64_t> device);

    // The mount that the file or folder at `path` is seen through now: a mount at the path or
    // above it hides what lay there before. Asks the path's file system. Absent when the path
    // can't be reached, or where the kernel doesn't name the mount of a file (before 5.8).
    static std::optional<MountEntry> mountOf(const QString &path);
    // The same, found in a table already read, so that several questions share one picture.
    static std::optional<MountEntry> mountOf(const QString &path,
                                             const std::vector<MountEntry> &entries);
};

} // namespace tallyro::platform
