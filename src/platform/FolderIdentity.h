#pragma once

#include "platform/BirthTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

struct statx;

namespace tallyro::platform {

// A folder told apart from the folders made before and after it: ext4 and xfs give a deleted
// folder's inode number to the next folder made, and every btrfs subvolume's root has the same
// one, so only the moment it was made, and the generation its file system gave it, tell that a
// folder with the number is the same one.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // Absent where the file system keeps none, or data saved before it was kept.
    std::optional<BirthTime> birthTime;
    // The file system's handle of the folder (name_to_handle_at): its number with a generation
    // that a folder made later with the number doesn't get, whereas a birth time is only as
    // fine as the kernel's clock tick. Empty where the file system gives none.
    QByteArray handle;
    // The volume identifier of its drive (see VolumeIdentifier), which a drive keeps wherever
    // and on whatever device number it comes back; empty where it wasn't asked or the drive
    // has none.
    QString volume = {};

    // From statx's answer, asked with STATX_INO and STATX_BTIME, and the handle.
    static FolderIdentity of(const struct statx &answer, QByteArray handle);
    // The folder open at the descriptor (a path-only one will do), or at the path, following
    // links. Absent, errno set, where it can't be read or is no folder.
    static std::optional<FolderIdentity> ofOpen(int descriptor);
    static std::optional<FolderIdentity> ofPath(const QByteArray &path);

    // The statx question that tells the entry `name` of the folder `parent` (statx's flags):
    // its type, numbers and birth time and the number of the mount it is seen through,
    // answered from what a network file system has cached. 0, or the errno.
    static int ask(int parent, const char *name, int flags, struct statx &answer);
    // The file system's handle of that entry, asked with the same flags; empty where it gives
    // none. Asked apart, as statx tells no generation: a handle of something that took the
    // entry's place meanwhile only tells another folder.
    static QByteArray handleOf(int parent, const char *name, int flags);

    // How far a folder seen now is known to be the one known before, as a folder of its file
    // system: on which device or through which mount that file system is seen now is the
    // mount's business.
    enum class Likeness {
        // Another number, born at another moment or of another generation.
        other,
        // The same number, and no birth time on one side tells whether the number was handed
        // out again: enough at the folder's own path only.
        sameNumber,
        // The same number and birth time, and the same handle where both sides have one: the
        // very folder, wherever it is now.
        same,
    };
    // Whether the file system keeps a folder's inode number for good, so that it tells the
    // folder again later, or makes numbers up at each mount (FAT, exFAT, NTFS): then only the
    // birth time tells.
    enum class InodeNumbers { kept, madeUpAtMount };
    // Which a file system of the type the mount table names does: FAT, exFAT and NTFS
    // (through the kernel or through FUSE, as ntfs-3g and exfat-fuse are) make them up.
    static InodeNumbers numbersOf(const QString &fileSystemType);
    static Likeness likeness(const FolderIdentity &known, const FolderIdentity &seen,
                             InodeNumbers numbers = InodeNumbers::kept);
    // Whether both were seen on the one drive: by its volume identifier where both tell it,
    // else by the device number, which tells a drive only while it stays mounted (a USB disk
    // gets the next free one each time it comes back, and its old one goes to the next disk).
    static bool isOnSameDrive(const FolderIdentity &known, const FolderIdentity &seen);

    // Whether the device numbers tell a folder seen now from the known one whose numbers its
    // file system shows: only where the known one has no handle. A device number names a file
    // system, or a btrfs subvolume, only while it stays mounted (a drive plugged in again gets
    // the next free one); the handle names the folder, subvolume included, for good.
    static bool isToldApartByDevice(const FolderIdentity &known, const FolderIdentity &seen);
};

} // namespace tallyro::platform
