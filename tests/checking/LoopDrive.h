#pragma once

#include <QString>
#include <QStringList>

namespace tallyro::checking {

// A file system image in a temporary folder, mounted at its "mnt" folder through a loop device.
// Each mount takes a loop device of its own and keeps it until the drive goes, so a later
// mount lands on another device number, whatever other processes do with theirs.
class LoopDrive {
public:
    // How mkfs makes the image.
    struct Format {
        // Empty for none.
        QString label = QStringLiteral("TallyroTest");
        // "-U clear": no UUID, so the statfs id is 0 too.
        bool clearUuid = false;
        // Blocks kept for root, in percent ("-m").
        int reservedPercent = 5;
        // "-I 128": inodes too small to keep birth times, as mkfs made them for small file
        // systems before e2fsprogs 1.46.4.
        bool smallInodes = false;
        // "ext4", "xfs", "btrfs", "ntfs" (mounted through ntfs-3g, as desktops do) or
        // "exfat" (through exfat-fuse where the kernel has no driver); the options above but
        // the label are ext4's.
        QString fileSystem = QStringLiteral("ext4");
    };

    explicit LoopDrive(const QString &folder);
    LoopDrive(const QString &folder, Format format);
    ~LoopDrive();
    LoopDrive(const LoopDrive &) = delete;
    LoopDrive &operator=(const LoopDrive &) = delete;

    // Makes the image and mounts it: empty once mounted, else why this machine cannot.
    QString makeAndMount();
    bool mount();
    // Mounts it at another folder, made if missing, as a desktop does when the usual one is
    // taken.
    bool mountAt(const QString &at);
    // Unmounts it wherever it was mounted last.
    bool unmount();
    // Makes a new file system labelled `label` on the loop device of the last mount, which
    // must be unmounted, and mounts that same device again.
    bool remakeOnSameDevice(const QString &label);

    // From the next mount on, attaches the image as `path` shows it: the same file served
    // by a share, say.
    void attachFrom(QString path) { m_attached = std::move(path); }

    const QString mountPoint;
    // Where the image is made.
    const QString image;

private:
    bool create();

    Format m_format;
    QString m_attached = image;
    QStringList m_devices;
    bool m_mounted = false;
    QString m_mountedAt = mountPoint;
};

} // namespace tallyro::checking
