#pragma once

#include "checking/DriveInfo.h"
#include "platform/Volumes.h"

#include <QString>

#include <optional>

namespace tallyro::checking {

// The drive that holds a folder the user chose, or why there is none it can be tracked on.
// Waits for file systems (up to a time limit): never on the GUI thread.
struct DriveLookup {
    enum class Refusal {
        // The folder can't be reached: it is gone, or a folder above it can't be entered.
        unreachable,
        // A network share.
        notLocal,
        // A file system that keeps nothing on a drive: held in memory (tmpfs) or made by the
        // kernel (proc, sysfs).
        notStorage,
        // A local file system with nothing that names it lastingly.
        unidentified,
        // The drive did not answer in time.
        notAnswering,
    };

    std::optional<DriveInfo> drive;
    // Why there is no drive; meaningless when there is one.
    Refusal refusal = Refusal::unreachable;
    // The drive that did not answer, for notAnswering.
    QString silentDriveName;

    // A drive that did not answer is named by `knownName` where its own name could not be
    // read.
    static DriveLookup of(const QString &path,
                          const platform::Volumes &volumes = platform::Volumes::system(),
                          const QString &knownName = {});
};

} // namespace tallyro::checking
