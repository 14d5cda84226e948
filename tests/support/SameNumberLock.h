#pragma once

#include "TmpfsMount.h"

#include <QString>

#include <sys/types.h>

namespace tallyro::fixtures {

// A write lock (flock) that a child process holds on a file of another drive, a tmpfs of its
// own, with the inode number of a file elsewhere: inode numbers are small and repeat across
// file systems.
class SameNumberLock {
public:
    enum class Holder {
        running,
        // As a process killed while a thread of it is inside a call a stopped share took: its
        // first thread has ended, the other keeps the lock.
        ending,
    };

    // `processName` null for this program's name.
    SameNumberLock(const QString &file, const QString &mountPoint, Holder holder,
                   const char *processName = nullptr);
    ~SameNumberLock();
    SameNumberLock(const SameNumberLock &) = delete;
    SameNumberLock &operator=(const SameNumberLock &) = delete;

    // Empty once the lock is held, else why this machine cannot (a failure where it could).
    QString hold();

private:
    // The file made on the drive with the number; empty, the test failed, where it can't be.
    QString fileWithTheNumber() const;
    bool startHolder(const QString &twin);

    const QString m_file;
    const Holder m_holder;
    const char *const m_processName;
    TmpfsMount m_drive;
    const QString m_mountPoint;
    pid_t m_process = -1;
};

} // namespace tallyro::fixtures
