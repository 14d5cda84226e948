#pragma once

#include "history/NotedFile.h"
#include "platform/Volumes.h"

#include <QByteArray>
#include <QString>

namespace tallyro::history {

// A hidden file that an earlier process noted before making it and never cleared: what a
// forced end, a crash or a power cut left in a user's folder, or only its note.
struct LeftoverFile {
    QString noteFile;
    NotedFile noted;

    // Removes the file from the folder at `relativeFolder` below the open folder `base`, on
    // the drive of the volume identifier `volume` (empty where it isn't known), and then its
    // note, when that folder is the noted one. Nothing else is ever removed: the way there
    // follows no symbolic link, and only a regular file of the noted name goes. Whether the
    // file is gone from there; false when that folder is another or unreadable.
    bool removeFrom(int base, const QByteArray &relativeFolder, const QString &volume) const;
    // The same at the path the folder had when noted, on the drive the volumes tell there;
    // else, where the drive's file system keeps no lasting folder identity (it numbers
    // folders anew at each mount, or FUSE hands out new handles), from the folder at the
    // noted place on the drive with the noted volume identifier, wherever it is mounted.
    bool removeWhereNoted(const platform::Volumes &volumes) const;

private:
    // The latter: from the root folder open at `root`.
    bool removeAtPlace(int root, const platform::Volumes &volumes) const;
};

} // namespace tallyro::history
