/*
 * Checks how accessState decides whether a stored location can be reached now. The drives it
 * consults are a FakeVolumes list of two temporary folders. Each test builds a record with
 * folderAt and changes its path, bookmark, kind or volume identifier. It then compares the result
 * with AccessState::ready, disconnected or needsAccess. A ready state may also carry the folder's
 * identity and a renewed bookmark, and the tests resolve that bookmark against the live mount
 * table to see where it leads.
 */
#include "checking/LocationAccess.h"

#include "FakeVolumes.h"

#include "history/FileIdentity.h"
#include "platform/Bookmark.h"
#include "platform/MountTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tallyro::checking {
namespace {

// The mount table as it is now.
platform::MountPicture mounts()
{
    // Called at each resolve rather than once, so a bookmark is resolved against the mounts as
    // they stand at that point of the test.
    return *platform::MountPicture::taken();
}

using history::LocationKind;
using history::LocationRecord;
using platform::Bookmark;

// Two temporary folders standing in for two mounted drives, "home" and "other".
class LocationAccessTest : public testing::Test {
protected:
    // Both fake drives are rebuilt before each test, so a test may push more volumes or replace
    // the whole list without affecting the next one.
    void SetUp() override
    {
        volumes.volumes = {diskVolume(home.path(), QStringLiteral("home-id"), std::nullopt),
                           diskVolume(other.path(), QStringLiteral("other-id"), std::nullopt)};
    }

    // Makes the folder and any missing parents. A failed mkpath fails the test but still returns
    // the path, so the test carries on with it.
    QString makeFolder(const QTemporaryDir &drive, const QString &name) const
    {
        const QString path = drive.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    // Every record built here claims the "home" drive's identifier and leaves kind at the record's
    // default. Tests that want a whole drive or another drive overwrite those fields afterwards.
    static LocationRecord folderAt(const QString &path, std::optional<QByteArray> bookmark)
    {
        LocationRecord record;
        record.path = path;
        record.scanPath = path;
        record.volumeID = QStringLiteral("home-id");
        record.bookmark = std::move(bookmark);
        return record;
    }

    // The identity an expected ready state must carry, taken from the path as encoded for the file
    // system.
    static std::optional<history::FileIdentity> folderOf(const QString &path)
    {
        return history::fileIdentity(QFile::encodeName(path));
    }

    // Each folder is removed with the fixture, so nothing a test makes outlives it.
    QTemporaryDir home;
    QTemporaryDir other;
    FakeVolumes volumes;
};

TEST_F(LocationAccessTest, WholeDriveIsReadyWhereItIsMounted)
{
    // The stored path is stale on purpose: the whole drive is expected ready at home.path(), where
    // the volume with home-id is listed now.
    LocationRecord drive = folderAt(QStringLiteral("/old/mount"), std::nullopt);
    drive.kind = LocationKind::volume;
    // A drive without a label is named after its mount folder.
    EXPECT_EQ(accessState(drive, volumes),
              AccessState::ready(home.path(), home.path(), {}, folderOf(home.path()),
                                 std::nullopt, QFileInfo(home.path()).fileName()));
    // Once no listed volume carries the identifier, the drive counts as disconnected, though the
    // rest of the record is unchanged.
    drive.volumeID = QStringLiteral("gone");
    EXPECT_EQ(accessState(drive, volumes), AccessState::disconnected());
}

TEST_F(LocationAccessTest, WholeDriveWhoseMountPointShowsAnotherVolumeIsDisconnected)
{
    // Unmounted after the mount table was read: the folder left there is the root's.
    volumes.volumes.push_back(diskVolume(home.path(), QStringLiteral("root-id"), std::nullopt));
    // home-id is still listed at this path, but a later entry with another identifier sits on the
    // same mount point; the test expects that to make the drive disconnected.
    LocationRecord drive = folderAt(home.path(), std::nullopt);
    drive.kind = LocationKind::volume;
    EXPECT_EQ(accessState(drive, volumes), AccessState::disconnected());
}

// btrfs subvolumes share their file system's identifier; the paths are no folders, so
// only the mount table decides.
TEST_F(LocationAccessTest, WholeBtrfsDriveIsFoundByItsSubvolumeWhereverItIsMounted)
{
    // Nothing under /absent exists, so no folder on disk can decide a case; only the listed
    // volumes and their subvolumes do.
    const QString stored = QStringLiteral("/absent/home");
    const QString elsewhere = QStringLiteral("/absent/media/home");
    const QString top = QStringLiteral("/absent/top");
    // Every fake volume shares "fs-uuid", so the identifier alone cannot tell the mounts apart.
    const auto mounted = [](const QString &mountPath, const QString &subvolume) {
        platform::Volume volume = diskVolume(mountPath, QStringLiteral("fs-uuid"), std::nullopt);
        volume.subvolume = subvolume;
        return volume;
    };
    const struct {
        const char *label;
        std::optional<QString> storedSubvolume;
        std::vector<platform::Volume> volumes;
        // Empty when the drive counts as disconnected.
        QString foundAt;
    } cases[] = {
        {"its subvolume at a new path", QStringLiteral("/@home"),
         {mounted(top, QStringLiteral("/@")), mounted(elsewhere, QStringLiteral("/@home"))},
         elsewhere},
        {"its subvolume at its own path", QStringLiteral("/@home"),
         {mounted(stored, QStringLiteral("/@home"))}, stored},
        {"another subvolume, even at its own path", QStringLiteral("/@home"),
         {mounted(top, QStringLiteral("/@")), mounted(stored, QStringLiteral("/@"))}, {}},
        {"kept no subvolume: only at its own path", std::nullopt,
         {mounted(top, QStringLiteral("/@")), mounted(stored, QStringLiteral("/@home"))}, stored},
        {"kept no subvolume: not at a new path", std::nullopt,
         {mounted(top, QStringLiteral("/@")), mounted(elsewhere, QStringLiteral("/@home"))}, {}},
    };
    // Each case replaces the whole volume list, while the record keeps /absent/home and fs-uuid
    // and changes only its stored subvolume. In the first case /@home is mounted at
    // /absent/media/home, so the drive is expected ready there, named "home" after that folder.
    for (const auto &item : cases) {
        SCOPED_TRACE(item.label);
        volumes.volumes = item.volumes;
        LocationRecord drive = folderAt(stored, std::nullopt);
        drive.kind = LocationKind::volume;
        drive.volumeID = QStringLiteral("fs-uuid");
        drive.subvolume = item.storedSubvolume;
        // The expected ready state has no folder identity, as the paths do not exist, and always
        // reports /@home, the subvolume found mounted.
        EXPECT_EQ(accessState(drive, volumes),
                  item.foundAt.isEmpty()
                      ? AccessState::disconnected()
                      : AccessState::ready(item.foundAt, item.foundAt, {}, std::nullopt,
                                           QStringLiteral("/@home"), QStringLiteral("home")));
    }
}

TEST_F(LocationAccessTest, FolderOnAnUnmountedDriveIsDisconnected)
{
    // The folder exists on disk, yet its record names a drive that no volume carries, and the
    // drive decides before the path does.
    LocationRecord folder = folderAt(makeFolder(home, QStringLiteral("Photos")), std::nullopt);
    folder.volumeID = QStringLiteral("gone");
    EXPECT_EQ(accessState(folder, volumes), AccessState::disconnected());
}

TEST_F(LocationAccessTest, BookmarkComesFirstThenThePath)
{
    const QString photos = makeFolder(home, QStringLiteral("Photos"));
    // Made while Photos is at its own path, so later lookups have a real bookmark to follow.
    const std::optional<QByteArray> bookmark = Bookmark::make(photos);

    // A record whose path went stale is found by its bookmark, with nothing to renew.
    EXPECT_EQ(accessState(folderAt(home.filePath(QStringLiteral("Old")), bookmark), volumes),
              AccessState::ready(photos, photos, std::nullopt, folderOf(photos)));

    // Found by its path alone: a bookmark is made.
    const AccessState byPath = accessState(folderAt(photos, std::nullopt), volumes);
    // The assertions stop the test before refreshedBookmark is dereferenced when the state is not
    // ready or carries no bookmark.
    ASSERT_EQ(byPath.kind, AccessState::Kind::ready);
    EXPECT_EQ(byPath.path, photos);
    ASSERT_TRUE(byPath.refreshedBookmark);
    // The new bookmark must lead back to the same folder when resolved with the current mounts.
    EXPECT_EQ(Bookmark::resolve(*byPath.refreshedBookmark, mounts())->path, photos);
}

TEST_F(LocationAccessTest, FolderReplacedUnderItsPathIsReachedByThePath)
{
    const QString photos = makeFolder(home, QStringLiteral("Photos"));
    const std::optional<QByteArray> bookmark = Bookmark::make(photos);
    // Moved away rather than deleted, so the new folder can't get its inode number: the one
    // there now is another folder, and the saved one is nowhere beside it.
    makeFolder(home, QStringLiteral("Away"));
    // Photos keeps its inode under Away, so the folder made next at the old path gets another one,
    // which the saved bookmark does not match.
    ASSERT_TRUE(QDir().rename(photos, home.filePath(QStringLiteral("Away/Photos"))));
    ASSERT_TRUE(QDir().mkdir(photos));

    // When the bookmark's folder is not the one at the path, the path wins and the state is ready
    // there.
    const AccessState state = accessState(folderAt(photos, bookmark), volumes);
    ASSERT_EQ(state.kind, AccessState::Kind::ready);
    EXPECT_EQ(state.path, photos);
    ASSERT_TRUE(state.refreshedBookmark);
    EXPECT_NE(*state.refreshedBookmark, *bookmark) << "renewed for the folder there now";
}

TEST_F(LocationAccessTest, BookmarkOnAnotherDriveFallsBackToThePath)
{
    const QString elsewhere = makeFolder(other, QStringLiteral("Photos"));
    const QString photos = makeFolder(home, QStringLiteral("Photos"));
    // The bookmark was made for a folder on the "other" drive while the record names home-id, so
    // the path is used instead.
    const AccessState state = accessState(folderAt(photos, Bookmark::make(elsewhere)), volumes);
    ASSERT_EQ(state.kind, AccessState::Kind::ready);
    EXPECT_EQ(state.path, photos);
    // The renewed bookmark points at the folder on home, not at the one the old bookmark named.
    EXPECT_EQ(Bookmark::resolve(*state.refreshedBookmark, mounts())->path, photos);
}

TEST_F(LocationAccessTest, MissingFolderOrAFileInItsPlaceNeedsAccess)
{
    // No bookmark and no folder: the path alone decides, and it leads nowhere.
    EXPECT_EQ(accessState(folderAt(home.filePath(QStringLiteral("Gone")), std::nullopt), volumes),
              AccessState::needsAccess(AccessState::Hindrance::notAtPath));

    const QString path = home.filePath(QStringLiteral("Now a file"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Even a bookmark made for this very path does not help when a plain file stands where a
    // folder is expected.
    EXPECT_EQ(accessState(folderAt(path, Bookmark::make(path)), volumes),
              AccessState::needsAccess(AccessState::Hindrance::notAtPath));
}

} // namespace
} // namespace tallyro::checking
