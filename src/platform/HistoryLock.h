#pragma once

#include "platform/FileDescriptor.h"

#include <QString>

#include <memory>
#include <system_error>

namespace tallyro::platform {

// One process per history: an exclusive lock on a file in the data folder, held for as
// long as this object lives. Every name of the folder (links, "..", another TMPDIR) leads to
// the same file, so a second process sees the lock whatever path it was given. The kernel
// drops the lock when the process ends, however it ends.
class HistoryLock {
public:
    enum class State {
        // This process holds the lock.
        held,
        // Another process holds it.
        heldElsewhere,
        // The lock file could not be made (see error()).
        unavailable,
    };

    // Takes the lock without waiting. A missing data folder is made first, with mode 0700,
    // as the history would make it.
    static HistoryLock acquire(const QString &dataFolder);
    static QString fileName();

    State state() const { return m_state; }
    std::error_code error() const { return m_error; }
    // The data folder's real path, links resolved: the history's identity. The path as
    // given when the folder cannot be resolved.
    const QString &realFolder() const { return m_realFolder; }
    // Lets go of a held lock and keeps its file open: closes nothing, so it is safe from any
    // thread while this object lives, and a next process can take the lock while this one
    // ends.
    void unlock() const;

private:
    HistoryLock(State state, QString realFolder, std::error_code error,
                std::unique_ptr<FileDescriptor> file);

    State m_state;
    QString m_realFolder;
    std::error_code m_error;
    std::unique_ptr<FileDescriptor> m_file;
};

} // namespace tallyro::platform
