#pragma once

#include <QString>
#include <QStringList>

namespace tallyro::checking {

// A btrfs image in a temporary folder laid out as btrfs desktops are: subvolume "@" mounted
// at its "bt" folder and subvolume "@home" at "bt/home", both through one loop device, so
// both carry the file system's one UUID.
class BtrfsDrive {
public:
    // `label` empty for none.
    BtrfsDrive(const QString &folder, QString label);
    ~BtrfsDrive();
    BtrfsDrive(const BtrfsDrive &) = delete;
    BtrfsDrive &operator=(const BtrfsDrive &) = delete;

    // Makes the image and mounts both subvolumes: empty once mounted, else why this machine
    // cannot.
    QString makeAndMount();
    // Unmounts "@home" and mounts it at another folder, made if missing: false when refused.
    bool moveLower(const QString &to);
    // Makes the subvolume `name` inside "@" and mounts it at `at` as well, made if missing:
    // false when refused.
    bool mountNewSubvolume(const QString &name, const QString &at);
    // Makes a subvolume at the path, as snapshot tools and container engines do: it is
    // mounted nowhere and has a device number of its own.
    static bool makeSubvolume(const QString &path);
    // Snapshots "@home" as the subvolume `name` inside "@": false when refused.
    bool snapshotLower(const QString &name);
    // Mounts the subvolume ("@/name") at the folder, as an fstab subvol= line
    // does, or binds a folder there; the last mount at a folder goes first. False when
    // refused (the kernel refuses the file system mounted again right over one of its mounts:
    // a bind of such a mount gets there).
    bool mount(const QString &subvolume, const QString &at);
    bool bind(const QString &folder, const QString &at);
    bool unmount(const QString &at);

    // Where "@" is mounted.
    const QString upper;
    // Where "@home" is mounted, below `upper`.
    const QString lower;

private:
    bool createSubvolumes();

    QString m_label;
    QString m_image;
    QString m_topLevel;
    QString m_device;
    // Unmounted in reverse order when the drive goes.
    QStringList m_mounted;
};

} // namespace tallyro::checking
