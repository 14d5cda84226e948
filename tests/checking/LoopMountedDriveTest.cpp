#include "checking/CapacityReader.h"
#include "checking/DriveInfo.h"
#include "checking/LocationAccess.h"
#include "platform/Bookmark.h"

#include "LoopDrive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/stat.h>

namespace tallyro::checking {
namespace {

TEST(LoopMountedDriveTest, DriveKeepsItsIdentityAcrossMounts)
{
    QTemporaryDir temporary;
    LoopDrive drive(QFileInfo(temporary.path()).canonicalFilePath());
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();

    const QString photos = drive.mountPoint + QStringLiteral("/Photos");
    ASSERT_TRUE(QDir().mkdir(photos));
    const std::optional<DriveInfo> found = DriveInfo::containing(photos);
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->id.startsWith(QLatin1String("fingerprint:"))) << "a UUID";
    EXPECT_EQ(found->name, QStringLiteral("TallyroTest"));
    EXPECT_EQ(found->mountPath, drive.mountPoint);
    EXPECT_TRUE(found->caseSensitive);
    EXPECT_GT(found->totalBytes, 0);
    const std::vector<DriveInfo> offered = DriveInfo::availableDrives();
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(),
                            [&](const DriveInfo &each) { return each.id == found->id; }));

    history::LocationRecord folder;
    folder.path = photos;
    folder.scanPath = photos;
    folder.volumeID = found->id;
    folder.volumeName = found->name;
    folder.bookmark = platform::Bookmark::make(photos);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(photos).constData(), &status), 0);
    EXPECT_EQ(accessState(folder),
              AccessState::ready(photos, photos, std::nullopt, status.st_dev));

    const std::optional<history::VolumeReading> reading =
        CapacityReader::read(folder, QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->totalBytes, found->totalBytes);
    EXPECT_EQ(reading->mountPath, drive.mountPoint);

    ASSERT_TRUE(drive.unmount());
    EXPECT_EQ(accessState(folder), AccessState::disconnected());
    EXPECT_FALSE(DriveInfo::withVolumeID(found->id));

    ASSERT_TRUE(drive.mount());
    EXPECT_EQ(DriveInfo::containing(photos)->id, found->id);
    const AccessState back = accessState(folder);
    EXPECT_EQ(back.kind, AccessState::Kind::ready);
    EXPECT_EQ(back.path, photos);
    EXPECT_TRUE(back.refreshedBookmark) << "the drive came back on another device number";
}

} // namespace
} // namespace tallyro::checking
