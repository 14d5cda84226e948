#pragma once

#include "platform/BirthTime.h"
#include "platform/BlockDevice.h"
#include "platform/DeadlineCalls.h"
#include "platform/KeptWhileTableStays.h"
#include "platform/MountEntry.h"
#include "platform/Superblocks.h"
#include "platform/Volumes.h"

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace tallyro::platform {

// Volumes as Linux tells them: the mount table, the block device under each mount
// (UUID, label, removable flag), statfs for the capacity and, for a file system without a
// UUID or a label, the facts its fallback identity is made of. What a file system or a
// device is asked waits for it only up to the answer limit. While the mount table stays as it
// was, it is parsed once, a device's superblock is read once, and a mount asked only because
// it might share a fallback identity is asked once. A file system that holds a thread given
// up on (see StuckDevices) is not asked again until that thread has come back.
class LinuxVolumes final : public Volumes {
public:
    // What statfs tells about a mounted file system.
    struct Status {
        std::int64_t total = 0;
        // Not in use, the reserve included (f_bfree).
        std::int64_t free = 0;
        // What an ordinary user may still write (f_bavail), never above free.
        std::int64_t available = 0;
        // The id the file system gives itself (f_fsid).
        std::uint64_t fileSystemId = 0;
    };
    struct Place {
        QString canonicalPath;
        std::uint64_t device = 0;
        bool isDirectory = false;
        // The mount the path is seen through; missing where the kernel doesn't tell.
        std::optional<MountNumber> mountNumber = std::nullopt;
    };
    // Where each fact comes from; tests put fixtures in place of the system's.
    struct Sources {
        // The mount table as kept while no change is flagged (see MountTable).
        std::function<std::shared_ptr<const MountPicture>()> mountInfo;
        // The kernel's table read now, whatever mountInfo keeps: a rename of a folder above a
        // mount point changes the table unflagged. None where mountInfo is no reading of the
        // kernel's table (a fixture), whose mount IDs no path is seen through.
        std::function<std::shared_ptr<const MountPicture>()> freshMountInfo;
        // The count of the mount table's changes (see MountChanges); none counts as no change.
        std::function<std::uint64_t()> mountChanges;
        // What is known of the device without reading it.
        std::function<BlockDevice(const MountEntry &)> blockDevice;
        std::function<Superblock(const QString &devicePath)> superblock;
        std::function<std::optional<Status>(const QString &)> status;
        // The birth time of the folder at a mount point.
        std::function<std::optional<BirthTime>(const QString &)> creationTime;
        std::function<std::optional<Place>(const QString &)> place;

        // `udevLinks` is where udev keeps its by-uuid and by-label folders. A device is looked
        // up once while the mount table stays as it was.
        static Sources system(const QString &udevLinks = QStringLiteral("/dev/disk"));
    };

    // A few seconds: long enough for a disk that spins up, short enough for the user.
    static constexpr std::chrono::milliseconds defaultAnswerLimit{3000};

    explicit LinuxVolumes(Sources sources = Sources::system(),
                          std::chrono::milliseconds answerLimit = defaultAnswerLimit);

    std::vector<Volume> mountedWhere(const Candidate &candidate) const override;
    std::optional<Volume> holding(const QString &path) const override;
    std::vector<std::optional<RealPath>>
    realPaths(const std::vector<QString> &paths) const override;
    bool askWithinLimit(const QString &path, std::function<void()> question) const override;
    std::shared_ptr<const Volumes>
    withAnswerLimit(std::chrono::milliseconds limit) const override;
    std::shared_ptr<const Volumes> held() const override;
    std::shared_ptr<const MountPicture> picture() const override;
    std::shared_ptr<const MountPicture> freshPicture() const override;
    bool followsPicture() const override { return true; }
    std::shared_ptr<const Volumes>
    withPicture(std::shared_ptr<const MountPicture> picture) const override;

private:
    // Where a path led: absent when a file system on its way did not answer in time, which
    // `silentMount` then names when the mount table knows it.
    struct Followed {
        std::optional<RealPath> real;
        std::optional<MountEntry> silentMount;
    };
    // The mount table as it was read, and the count of its changes before that.
    struct Table {
        std::uint64_t change = 0;
        QByteArray text;
        std::shared_ptr<const std::vector<MountEntry>> entries;

        static Table of(std::uint64_t change, const MountPicture &picture)
        {
            return Table{change, picture.text(), picture.sharedEntries()};
        }
    };
    struct Facts {
        // The last mount at "/", the one the system runs from.
        bool isVisibleRoot = false;
        // Asked only of local file systems that may hold the user's files: a network
        // mount that does not answer would block.
        std::optional<Status> status;
        std::optional<BirthTime> birth;
        // Only for a file system with neither a UUID nor a label.
        std::optional<QString> fallbackIdentity;
        std::optional<Place> mountPlace;
        // Another mount shows at the mount point: what is asked there is not this mount's.
        bool isCovered = false;
        // False when the file system was asked and did not answer in time.
        bool answered = true;
    };

    // What copies of these volumes keep together: they read the same system.
    struct Kept {
        // The facts of mounts asked only because they might share a fallback identity, by
        // mount.
        KeptWhileTableStays<Facts> rivalFacts;
        // The block devices under the entries of the picture last listed, as the source told
        // them before any superblock was read: a run lists the same picture for every
        // location, and a table may hold hundreds of mounts.
        std::mutex devicesMutex;
        std::shared_ptr<const std::vector<MountEntry>> devicesEntries;
        std::uint64_t devicesChange = 0;
        std::vector<BlockDevice> devices;
    };

    LinuxVolumes(Sources sources, DeadlineCalls calls, Superblocks superblocks,
                 std::shared_ptr<Kept> kept, std::shared_ptr<const MountPicture> picture);

    // Follows the paths side by side, one call per file system their next steps ask; a call
    // follows each path as far as its steps stay on that file system.
    std::vector<Followed> follow(const Table &table, const std::vector<QString> &paths) const;
    // The facts of the entries that `wanted` lists (by their listed volume), and of those
    // that could share a fallback identity with them: such an identity that two mounted file
    // systems would share is given to neither. Other entries are not asked.
    std::vector<Facts> factsOf(const Table &table,
                               const std::vector<const Volume *> &wanted) const;
    static Facts askedFacts(const Sources &sources, const MountEntry &entry, Facts facts);
    // The picture given, else the table as mountInfo tells it; when `isFresh`, as
    // freshMountInfo (else mountInfo) tells it now, whatever picture was given.
    Table currentTable(bool isFresh = false) const;
    // The table holding the place's own mount where its path implies: the current one, else
    // one read now.
    Table tableShowing(Table table, const Place &place) const;
    // The block devices under the entries, without reading any: where udev keeps no link, a
    // superblock read since the table last changed tells the UUID and label, else the device
    // is left unread.
    std::vector<BlockDevice> knownDevicesUnder(const Table &table) const;
    // What the source tells of the device under each entry; asked once for all the questions
    // answered from one picture of the mounts.
    std::vector<BlockDevice> listedDevicesUnder(const Table &table) const;
    // Reads the superblocks of the unread devices at `indices`; one that does not answer in
    // time is left unread.
    void readDevices(const Table &table, const std::vector<std::size_t> &indices,
                     std::vector<BlockDevice> &devices) const;
    // The block device under one entry, read where it needs to be.
    BlockDevice deviceUnder(const Table &table, const MountEntry &entry) const;
    static void fillIn(BlockDevice &device, const std::optional<Superblock> &superblock);
    // Fills in the unread devices in turn from what their superblocks told.
    static void fillIn(std::vector<BlockDevice> &devices,
                       const std::vector<std::optional<Superblock>> &unreadOnes);
    // What the mount table and the device tell, without asking the file system. A device
    // left unread makes a volume that does not answer.
    static Volume listedVolume(const MountEntry &entry, bool isVisibleRoot,
                               const BlockDevice &device);
    static Volume describedVolume(Volume listed, const Facts &facts);

    Sources m_sources;
    DeadlineCalls m_calls;
    Superblocks m_superblocks;
    // Shared with the calls, which may outlive these volumes.
    std::shared_ptr<Kept> m_kept;
    // The picture these volumes answer from; none: the table as it is.
    std::shared_ptr<const MountPicture> m_picture;
};

} // namespace tallyro::platform
