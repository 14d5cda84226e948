#pragma once

#include <QString>
#include <QStringList>

namespace tallyro::checking {

// An ext4 image in a temporary folder, mounted at its "mnt" folder through a loop device.
// Each mount takes a loop device of its own and keeps it until the drive goes, so a later
// mount lands on another device number, whatever other processes do with theirs.
class LoopDrive {
public:
    explicit LoopDrive(const QString &folder);
    ~LoopDrive();
    LoopDrive(const LoopDrive &) = delete;
    LoopDrive &operator=(const LoopDrive &) = delete;

    // Makes the image and mounts it: empty once mounted, else why this machine cannot.
    QString makeAndMount();
    bool mount();
    bool unmount();

    const QString mountPoint;

private:
    bool create();

    QString m_image;
    QStringList m_devices;
    bool m_mounted = false;
};

} // namespace tallyro::checking
