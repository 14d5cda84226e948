#pragma once

#include "platform/BlockDevice.h"
#include "platform/MountEntry.h"
#include "platform/Volumes.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <functional>

namespace tallyro::platform {

// Volumes as Linux tells them: the mount table, the block device under each mount
// (UUID, label, removable flag) and statvfs for the capacity.
class LinuxVolumes final : public Volumes {
public:
    struct Space {
        std::int64_t total = 0;
        // What an ordinary user may still write (root's reserve left out).
        std::int64_t available = 0;
    };
    struct Place {
        QString canonicalPath;
        std::uint64_t device = 0;
        bool isDirectory = false;
    };
    // Where each fact comes from; tests put fixtures in place of the system's.
    struct Sources {
        std::function<QByteArray()> mountInfo;
        std::function<BlockDevice(const MountEntry &)> blockDevice;
        std::function<std::optional<Space>(const QString &)> space;
        std::function<std::optional<QDateTime>(const QString &)> creationTime;
        std::function<std::optional<Place>(const QString &)> place;

        static Sources system();
    };

    explicit LinuxVolumes(Sources sources = Sources::system());

    std::vector<Volume> mounted() const override;
    std::optional<Volume> holding(const QString &path) const override;

private:
    Volume volumeOf(const MountEntry &entry) const;

    Sources m_sources;
};

} // namespace tallyro::platform
