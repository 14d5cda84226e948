#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tallyro::platform {

// A lock the kernel lists on a file: flock, fcntl (as SQLite takes them) or open-file lock.
struct FileLock {
    // The process that holds it; 0 or less when the kernel doesn't tell (an open-file lock,
    // a process of another PID namespace).
    qint64 process = 0;
    // An exclusive lock: the file is being written, or kept from everyone else.
    bool exclusive = false;
};

// The locks held on any of `files`, from the kernel's table of locks; a file that isn't there
// has none. Locks that only wait to be taken are not held, nor those on a file of another file
// system with the same inode number (the subvolumes of one btrfs share its device there).
// Reads the files' folder: never on the window's thread.
std::vector<FileLock> locksOn(const QStringList &files);

// Whether `process` runs this program, as the kernel names the programs of processes.
bool runsThisProgram(qint64 process);

} // namespace tallyro::platform
