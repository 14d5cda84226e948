#pragma once

#include <QString>
#include <QStringList>

namespace tallyro::checking {

// An ext4 image in a temporary folder, loop-mounted at its "mnt" folder. Unmounts and frees
// every loop device it took when it goes.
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
    // Takes the next free loop device, so the following mount lands on another one.
    bool occupyNextLoopDevice();

    const QString mountPoint;

private:
    bool create();

    QString m_folder;
    QStringList m_occupied;
    bool m_mounted = false;
};

} // namespace tallyro::checking
