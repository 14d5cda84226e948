#include "checking/DriveInfo.h"
#include "checking/LocationAccess.h"
#include "platform/Bookmark.h"
#include "platform/MountTable.h"
#include "platform/SeenPath.h"

#include "../history/BindMount.h"
#include "FirstVersionBookmark.h"
#include "LocationRecords.h"
#include "LoopDrive.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>

namespace tallyro::checking {
namespace {

using history::BindMount;
using history::LocationKind;
using Hindrance = AccessState::Hindrance;
using platform::Bookmark;
using platform::MountPicture;

// The system's volumes, answering from one picture whatever they are asked to take: the mounts seem
// to change again each time they are read.
class OldPictureVolumes final : public platform::Volumes {
public:
    explicit OldPictureVolumes(std::shared_ptr<const MountPicture> picture)
        : m_picture(std::move(picture))
        , m_bound(system().withPicture(m_picture))
    {
    }
    std::vector<platform::Volume> mountedWhere(const Candidate &candidate) const override
    {
        return m_bound->mountedWhere(candidate);
    }
    std::optional<platform::Volume> holding(const QString &path) const override
    {
        return m_bound->holding(path);
    }
    std::shared_ptr<const platform::Volumes>
    withAnswerLimit(std::chrono::milliseconds) const override
    {
        return held();
    }
    std::shared_ptr<const platform::Volumes> held() const override
    {
        return std::make_shared<const OldPictureVolumes>(m_picture);
    }
    std::shared_ptr<const MountPicture> picture() const override { return m_picture; }
    std::shared_ptr<const platform::Volumes>
    withPicture(std::shared_ptr<const MountPicture>) const override
    {
        return held();
    }

private:
    std::shared_ptr<const MountPicture> m_picture;
    std::shared_ptr<const platform::Volumes> m_bound;
};

// An ext4 drive with a tracked folder "photos" and a folder "other" that binds can show.
class MountPictureAccessTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const QString unavailable = m_drive.makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        for (const QString &name : {QStringLiteral("photos"), QStringLiteral("other")})
            ASSERT_TRUE(QDir().mkpath(m_drive.mountPoint + QLatin1Char('/') + name));
        const std::optional<DriveInfo> drive = DriveInfo::containing(m_drive.mountPoint);
        ASSERT_TRUE(drive);
        m_photos = includedLocation(history::LocationID{QStringLiteral("photos")},
                                    QStringLiteral("photos"), onDrive("photos"),
                                    LocationKind::folder, *drive);
        ASSERT_TRUE(m_photos.bookmark);
        m_whole = includedLocation(history::LocationID{QStringLiteral("whole")}, drive->name,
                                   m_drive.mountPoint, LocationKind::volume, *drive);
    }

    QString onDrive(const char *relative) const
    {
        return m_drive.mountPoint + QLatin1Char('/') + QLatin1String(relative);
    }

    static QString madeFolder(const QString &path)
    {
        QDir().mkpath(path);
        return path;
    }

    static std::optional<Bookmark::MountPlace> savedMount(const AccessState &state)
    {
        const std::optional<Bookmark::Saved> saved =
            state.refreshedBookmark ? Bookmark::read(*state.refreshedBookmark) : std::nullopt;
        return saved ? saved->mount : std::nullopt;
    }

    QTemporaryDir m_temporary;
    const QString m_folder = QFileInfo(m_temporary.path()).canonicalFilePath();
    LoopDrive m_drive{madeFolder(m_folder + QStringLiteral("/outer"))};
    history::LocationRecord m_photos;
    history::LocationRecord m_whole;
};

// The kernel flags no change of the mount table when a folder above a mount point is renamed: a
// table kept from before names the drive where it no longer is.
TEST_F(MountPictureAccessTest, ARenameAboveTheMountPointIsSeenByALongRunningProcess)
{
    platform::MountTable::current(); // kept from before the rename
    const QString outer = m_folder + QStringLiteral("/outer");
    const QString renamed = m_folder + QStringLiteral("/renamed");
    ASSERT_TRUE(QDir().rename(outer, renamed));
    const auto renamedBack = qScopeGuard([&] { QDir().rename(renamed, outer); });
    const QString mountPoint = renamed + QStringLiteral("/mnt");

    const AccessState photos = accessState(m_photos);
    EXPECT_EQ(photos.kind, AccessState::Kind::ready);
    EXPECT_EQ(photos.path, mountPoint + QStringLiteral("/photos"));
    EXPECT_EQ(savedMount(photos), (Bookmark::MountPlace{mountPoint, QStringLiteral("/")}));
    const AccessState whole = accessState(m_whole);
    EXPECT_EQ(whole.kind, AccessState::Kind::ready);
    EXPECT_EQ(whole.path, mountPoint);

    const QString docs = mountPoint + QStringLiteral("/docs");
    ASSERT_TRUE(QDir().mkdir(docs));
    const std::optional<DriveInfo> added = DriveInfo::containing(docs);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->id, m_photos.volumeID) << "a folder of the drive was taken for another's";
    const std::optional<Bookmark::Saved> saved = Bookmark::read(*Bookmark::make(docs));
    EXPECT_EQ(saved->mount, (Bookmark::MountPlace{mountPoint, QStringLiteral("/")}));
}

// A picture taken before that rename names the drive's mount point where nothing is now, and
// nothing mounted since explains it: the folder and the drive are not taken for gone or
// covered, they are found on a fresh picture.
TEST_F(MountPictureAccessTest, AMountPointGoneSinceThePictureIsLookedForOnAFreshOne)
{
    const std::shared_ptr<const platform::Volumes> before =
        platform::Volumes::system().withPicture(MountPicture::taken());
    const QString outer = m_folder + QStringLiteral("/outer");
    const QString renamed = m_folder + QStringLiteral("/renamed");
    ASSERT_TRUE(QDir().rename(outer, renamed));
    const auto renamedBack = qScopeGuard([&] { QDir().rename(renamed, outer); });
    const QString mountPoint = renamed + QStringLiteral("/mnt");

    const AccessState photos = accessState(m_photos, *before);
    EXPECT_EQ(photos.kind, AccessState::Kind::ready);
    EXPECT_EQ(photos.path, mountPoint + QStringLiteral("/photos"));
    const AccessState whole = accessState(m_whole, *before);
    EXPECT_EQ(whole.kind, AccessState::Kind::ready);
    EXPECT_EQ(whole.path, mountPoint);
}

// A bind made after the picture was taken, or gone since, over the folder, over the folder above
// it, or over the drive's mount point: the decision sees the mounts as they are.
TEST_F(MountPictureAccessTest, AMountMadeOrGoneSinceThePictureIsSeenAsItIs)
{
    const struct {
        const char *name;
        const history::LocationRecord &location;
        QString at;
    } cases[] = {
        {"over the folder", m_photos, onDrive("photos")},
        {"over the folder above", m_photos, m_drive.mountPoint},
        {"over the drive's mount point", m_whole, m_drive.mountPoint},
    };
    const QByteArray other = QFile::encodeName(onDrive("other"));
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        {
            const std::shared_ptr<const MountPicture> before = MountPicture::taken();
            const BindMount bind(other, QFile::encodeName(each.at));
            ASSERT_TRUE(bind.isMounted());
            const AccessState covered =
                accessState(each.location, *platform::Volumes::system().withPicture(before));
            EXPECT_EQ(covered.kind, AccessState::Kind::needsAccess);
            EXPECT_EQ(covered.hindrance, Hindrance::coveredByMount);
        }
        std::shared_ptr<const MountPicture> whileBound;
        {
            const BindMount bind(other, QFile::encodeName(each.at));
            whileBound = MountPicture::taken();
        }
        const AccessState ready =
            accessState(each.location, *platform::Volumes::system().withPicture(whileBound));
        EXPECT_EQ(ready.kind, AccessState::Kind::ready);
        if (ready.refreshedBookmark) {
            EXPECT_EQ(savedMount(ready)->mountPoint, m_drive.mountPoint);
        }
    }
}

// The kernel gives a freed mount number to the next mount: a picture that names the drive at its
// mount point by that number is contradicted by another disk mounted there since.
TEST_F(MountPictureAccessTest, AnotherDiskMountedWhereTheDriveWasContradictsThePicture)
{
    LoopDrive other(madeFolder(m_folder + QStringLiteral("/other-disk")),
                    LoopDrive::Format{.label = QStringLiteral("OtherDisk")});
    ASSERT_TRUE(other.makeAndMount().isEmpty());
    ASSERT_TRUE(other.unmount());
    const std::shared_ptr<const MountPicture> before = MountPicture::taken();
    const std::optional<platform::MountEntry> drive =
        platform::SeenPath::of(m_drive.mountPoint, *before).mount;
    ASSERT_TRUE(drive);
    ASSERT_TRUE(m_drive.unmount());
    ASSERT_TRUE(other.mountAt(m_drive.mountPoint));
    const bool isNumberHandedOutAgain =
        platform::SeenPath::of(m_drive.mountPoint, *MountPicture::taken()).mount->mountId
        == drive->mountId;
    EXPECT_TRUE(platform::SeenPath::of(m_drive.mountPoint, *before).contradictsPicture);
    EXPECT_EQ(accessState(m_whole, *platform::Volumes::system().withPicture(before)),
              AccessState::disconnected());
    EXPECT_EQ(accessState(m_photos, *platform::Volumes::system().withPicture(before)),
              AccessState::disconnected());
    // Mounts made meanwhile by other processes can take the freed number first.
    if (!isNumberHandedOutAgain)
        GTEST_SKIP() << "the drive's number went to another mount: only a new one was seen";
}

// Mounts that keep changing under the decision leave it undecided: nothing is taken for the folder,
// no bookmark is made.
TEST_F(MountPictureAccessTest, AFolderWhoseMountsKeepChangingIsUndecided)
{
    const OldPictureVolumes old(MountPicture::taken());
    const BindMount bind(QFile::encodeName(onDrive("other")), QFile::encodeName(onDrive("photos")));
    ASSERT_TRUE(bind.isMounted());
    EXPECT_EQ(accessState(m_photos, old), AccessState::undecided());
    EXPECT_EQ(accessState(m_whole, old).kind, AccessState::Kind::ready);
}

TEST_F(MountPictureAccessTest, AFolderBoundOverItselfIsItsOwnFolder)
{
    const QByteArray photos = QFile::encodeName(onDrive("photos"));
    const BindMount bind(photos, photos);
    ASSERT_TRUE(bind.isMounted());
    const AccessState state = accessState(m_photos);
    EXPECT_EQ(state.kind, AccessState::Kind::ready);
    EXPECT_EQ(savedMount(state),
              (Bookmark::MountPlace{onDrive("photos"), QStringLiteral("/photos")}))
        << "renewed with the mount it is seen through";
}

// Data of an earlier version saved no mount: a folder shown through a bind of another folder of its
// drive, after the drive came back at another device number, may or may not be it: the check
// keeps the location waiting, and choosing the folder there again settles it.
TEST_F(MountPictureAccessTest, AFolderWithoutASavedMountBehindABindIsTakenForCovered)
{
    const QString music = onDrive("Music");
    ASSERT_TRUE(QDir().mkdir(music));
    const BindMount bind(QFile::encodeName(onDrive("other")), QFile::encodeName(music));
    ASSERT_TRUE(bind.isMounted());
    const Bookmark::Saved seen = *Bookmark::read(*firstVersionBookmark(music));
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << quint32(0x544C5942) << quint8(1) << QFile::encodeName(music)
           << quint64(seen.device + 1) << quint64(seen.inode);
    history::LocationRecord location = m_photos;
    location.path = location.scanPath = music;
    location.bookmark = data;
    const AccessState state = accessState(location);
    EXPECT_EQ(state.kind, AccessState::Kind::needsAccess);
    EXPECT_EQ(state.hindrance, Hindrance::coveredByMount);
}

// While the drive is still mounted where the folder was found, a cover there is a cover, however
// another mount of the drive shows the folder.
TEST_F(MountPictureAccessTest, AFolderIsNotFollowedWhileItsDriveIsMountedWhereItWas)
{
    const QString elsewhere = m_folder + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    const BindMount cover(QFile::encodeName(onDrive("other")),
                          QFile::encodeName(onDrive("photos")));
    const BindMount again(QFile::encodeName(m_drive.mountPoint), QFile::encodeName(elsewhere));
    ASSERT_TRUE(cover.isMounted() && again.isMounted());
    ASSERT_TRUE(QFileInfo(elsewhere + QStringLiteral("/photos")).isDir());
    const AccessState state = accessState(m_photos);
    EXPECT_EQ(state.kind, AccessState::Kind::needsAccess);
    EXPECT_EQ(state.hindrance, Hindrance::coveredByMount);
}

} // namespace
} // namespace tallyro::checking
