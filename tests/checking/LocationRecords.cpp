/*
 * Builds location records for tests the way the app stores them. locationAt fills the common
 * fields with a fresh identifier and the current time. includedLocation starts from that, then
 * sets the given identifier and kind, and adds either a bookmark or a subvolume depending on the
 * kind.
 */
#include "LocationRecords.h"

#include "platform/Bookmark.h"

#include <QUuid>

namespace tallyro::checking {

history::LocationRecord locationAt(const QString &name, const QString &path,
                                   const QString &volumeID, const QString &volumeName)
{
    history::LocationRecord record;
    // A random UUID without braces, so records made in one test do not share an identifier.
    record.id = history::LocationID{QUuid::createUuid().toString(QUuid::WithoutBraces)};
    record.name = name;
    // The scan path starts out equal to the stored path.
    record.path = record.scanPath = path;
    record.volumeID = volumeID;
    record.volumeName = volumeName;
    record.addedAt = QDateTime::currentDateTimeUtc();
    return record;
}

history::LocationRecord includedLocation(const history::LocationID &id, const QString &name,
                                         const QString &path, history::LocationKind kind,
                                         const DriveInfo &drive)
{
    history::LocationRecord record = locationAt(name, path, drive.id, drive.name);
    record.id = id;
    record.kind = kind;
    // Only a folder gets a bookmark; every other kind takes the drive's subvolume instead.
    if (kind == history::LocationKind::folder)
        record.bookmark = platform::Bookmark::make(path);
    else
        record.subvolume = drive.subvolume;
    return record;
}

} // namespace tallyro::checking
