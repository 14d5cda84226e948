#pragma once

#include "checking/DriveLookup.h"
#include "history/LocationRecord.h"
#include "platform/Volumes.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace tallyro::checking {

// A folder chosen again for a location, judged in one look: the chosen path, and the
// location's own where its bookmark names a mount, are each asked once against one picture of
// the mounts, and the bookmark is made of what was judged, so a mount made over the folder
// afterwards never ends in it. A judgement counts only when the mounts at and above both
// paths are still those of the picture once it is made; after a few that don't, or while a
// path or its drive doesn't answer, nothing is taken. Waits for file systems within the limit:
// never on the GUI thread.
struct ChosenFolder {
    enum class Verdict {
        // It may be taken where `drive` allows it: `bookmark` names the very folder judged.
        folder,
        // What a mount made over the location's folder, or over a folder above it, shows at
        // the location's path, however the chosen path is written: a symbolic link, the real
        // path of a location added through one, another mount of the drive. Taking it would
        // have the cover walked as the location. Only a known cover counts: the location's
        // bookmark names the mount it was seen through, that mount is still there, and what
        // shows at the path now is another folder than the one that mount shows there.
        cover,
        // Mounts came or went at the folder while each picture was judged.
        mountsChanging,
    };

    Verdict verdict = Verdict::mountsChanging;
    // The drive that holds the folder, or why it can't be taken: notAnswering, naming the
    // drive, also when a path didn't answer.
    DriveLookup drive;
    std::optional<QByteArray> bookmark;

    // `beforeBookmark`, when given, runs once the folder is judged, before its bookmark is
    // made.
    static ChosenFolder judge(const QString &chosen, const history::LocationRecord &location,
                              const platform::Volumes &volumes,
                              const std::function<void()> &beforeBookmark = {});
};

} // namespace tallyro::checking
