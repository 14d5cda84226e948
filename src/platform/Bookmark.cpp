#include "platform/Bookmark.h"

#include "platform/DrivePlace.h"
#include "platform/FreshPictures.h"

#include <QDataStream>
#include <QFile>

namespace tallyro::platform {

namespace {

constexpr quint32 bookmarkMagic = 0x544C5942; // "TLYB"
// Version 1 had no mount, version 2 no birth time; both are still read.
constexpr quint8 firstVersion = 1;
constexpr quint8 versionWithMount = 2;
constexpr quint8 currentVersion = 3;

// Whether the mount seen now shows at the saved path the very folder of the file system
// that the saved mount showed there.
bool showsSavedFolder(const Bookmark::Saved &saved, const MountEntry &now)
{
    const std::optional<QString> shown =
        DrivePlace::folderShownAt(saved.path, MountPlace::of(now));
    return shown && shown == DrivePlace::folderShownAt(saved.path, *saved.mount);
}

} // namespace

std::optional<QByteArray> Bookmark::make(const SeenPath &seen)
{
    if (!seen.exists() || !seen.mount)
        return std::nullopt;
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << bookmarkMagic << currentVersion << QFile::encodeName(seen.path)
           << quint64(seen.folder.device) << quint64(seen.folder.inode)
           << QFile::encodeName(seen.mount->mountPoint) << QFile::encodeName(seen.mount->root);
    const std::optional<BirthTime> &birth = seen.folder.birthTime;
    stream << quint8(birth.has_value()) << qint64(birth ? birth->seconds : 0)
           << quint32(birth ? birth->nanoseconds : 0) << seen.folder.handle;
    return data;
}

std::optional<QByteArray> Bookmark::make(const QString &path)
{
    // Made only from a look that the picture it was judged against agrees with.
    const auto made = judgedOnFreshPictures(
        MountPicture::taken(), &MountPicture::taken,
        [&path](const std::shared_ptr<const MountPicture> &picture)
            -> std::optional<std::optional<QByteArray>> {
            const SeenPath seen = SeenPath::of(path, *picture);
            if (seen.contradictsPicture)
                return std::nullopt;
            return make(seen);
        });
    return made.value_or(std::nullopt);
}

std::optional<Bookmark::Saved> Bookmark::read(const QByteArray &data)
{
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint8 version = 0;
    stream >> magic >> version;
    if (magic != bookmarkMagic || version < firstVersion || version > currentVersion)
        return std::nullopt;
    QByteArray encodedPath;
    Saved saved;
    stream >> encodedPath >> saved.device >> saved.inode;
    saved.path = QFile::decodeName(encodedPath);
    if (version >= versionWithMount) {
        QByteArray mountPoint;
        QByteArray root;
        stream >> mountPoint >> root;
        // Earlier data saved a mount that couldn't be told empty.
        if (!mountPoint.isEmpty())
            saved.mount = MountPlace{QFile::decodeName(mountPoint), QFile::decodeName(root)};
    }
    if (version >= currentVersion) {
        quint8 hasBirthTime = 0;
        qint64 seconds = 0;
        quint32 nanoseconds = 0;
        stream >> hasBirthTime >> seconds >> nanoseconds >> saved.handle;
        if (hasBirthTime)
            saved.birthTime = BirthTime{seconds, nanoseconds};
    }
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    return saved;
}

FolderIdentity Bookmark::Saved::folder() const
{
    return FolderIdentity{device, inode, birthTime, handle};
}

std::optional<Bookmark::Resolution> Bookmark::resolve(const Saved &saved, const SeenPath &seen)
{
    if (!seen.exists()
        || FolderIdentity::likeness(saved.folder(), seen.folder)
            == FolderIdentity::Likeness::other)
        return std::nullopt;
    const bool isToldApart = FolderIdentity::isToldApartByDevice(saved.folder(), seen.folder);
    if (!saved.mount) {
        // Only the device tells that no mount shows another folder with the same number.
        if (isToldApart)
            return std::nullopt;
        return Resolution{saved.path, true};
    }
    if (!seen.mount)
        return std::nullopt;
    // Data saved before birth times were kept gains the folder's, so that it can be followed.
    const bool gainsIdentity = (!saved.birthTime && seen.folder.birthTime)
        || (saved.handle.isEmpty() && !seen.folder.handle.isEmpty());
    // Its file system on another device number now: a drive plugged in again.
    const bool isOtherDevice = seen.folder.device != saved.device;
    if (saved.mount->isAt(*seen.mount))
        return Resolution{saved.path, isOtherDevice || gainsIdentity};
    // Another mount showing the same folder of the same file system: the folder itself.
    if (!isToldApart && showsSavedFolder(saved, *seen.mount))
        return Resolution{saved.path, true};
    return std::nullopt;
}

std::optional<Bookmark::Resolution> Bookmark::resolve(const QByteArray &data,
                                                      const MountPicture &picture)
{
    const std::optional<Saved> saved = read(data);
    if (!saved)
        return std::nullopt;
    return resolve(*saved, SeenPath::of(saved->path, picture));
}

bool Bookmark::isSeenThroughAnotherMount(const Saved &saved, const SeenPath &seen)
{
    return saved.mount && seen.mount && !saved.mount->isAt(*seen.mount)
        && !showsSavedFolder(saved, *seen.mount);
}

bool Bookmark::isSeenThroughAnotherMount(const QByteArray &data, const MountPicture &picture)
{
    const std::optional<Saved> saved = read(data);
    return saved && isSeenThroughAnotherMount(*saved, SeenPath::of(saved->path, picture));
}

} // namespace tallyro::platform
