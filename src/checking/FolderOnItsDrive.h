#pragma once

#include "checking/DriveMounts.h"
#include "history/FileIdentity.h"
#include "platform/Bookmark.h"
#include "platform/MountPicture.h"
#include "platform/Volumes.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace tallyro::checking {

// A location's folder found on its drive at another path than the one saved.
struct FolderOnItsDrive {
    QString path;
    history::FileIdentity folder;
    std::optional<QByteArray> bookmark;

    // A drive mounted at another path (a desktop does so when the usual one is taken) shows the
    // location's folder at its place on the drive: the same folder of its file system, under a
    // mount of the drive that shows it and is not covered. Whatever stands there is the
    // location's folder, as at its own path: with or without a birth time, and one made anew
    // there is walked as such. A folder renamed or moved is not looked for. Only a folder seen
    // through the very mount the picture names is taken. Waits for the drive's file system,
    // each question within its time limit; one that does not answer finds nothing.
    static std::optional<FolderOnItsDrive>
    find(const platform::Bookmark::Saved &saved, const DriveMounts &mounts,
         const std::shared_ptr<const platform::MountPicture> &picture,
         const platform::Volumes &volumes);
};

} // namespace tallyro::checking
