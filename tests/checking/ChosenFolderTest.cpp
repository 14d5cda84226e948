/*
 * Tests how ChosenFolder::judge decides on a folder the user picked, on a loop-mounted drive made
 * by LoopDrive. The fixture tracks folder "t" and keeps a folder "cover" that a bind mount can lay
 * over "t". Judging must keep the bookmark of the folder it saw even when the cover arrives
 * partway through. It must take nothing when the mount picture contradicts every look at the
 * folder or the volumes do not answer.
 */
#include "checking/ChosenFolder.h"
#include "checking/DriveInfo.h"
#include "platform/Bookmark.h"
#include "platform/MountPicture.h"

#include "../history/BindMount.h"
#include "AskedVolumes.h"
#include "LocationRecords.h"
#include "LoopDrive.h"
#include "../support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include <sys/stat.h>

namespace tallyro::checking {
namespace {

using fixtures::inodeOf;
using platform::Bookmark;

// A folder "t" on a loop-mounted drive, tracked, and a folder "cover" beside it that a bind
// mount may show at its path.
class ChosenFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Canonical, so mount points and bookmark paths compare without symlinks; skip when no
        // loop drive can be mounted.
        m_drive = std::make_unique<LoopDrive>(QFileInfo(m_temporary.path()).canonicalFilePath());
        if (const QString unavailable = m_drive->makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        m_folder = m_drive->mountPoint + QStringLiteral("/t");
        m_cover = m_drive->mountPoint + QStringLiteral("/cover");
        ASSERT_TRUE(QDir().mkpath(m_folder) && QDir().mkpath(m_cover));
        const std::optional<DriveInfo> drive = DriveInfo::containing(m_folder);
        ASSERT_TRUE(drive);
        m_location = includedLocation(history::LocationID{QStringLiteral("t")},
                                      QStringLiteral("t"), m_folder,
                                      history::LocationKind::folder, *drive);
        // The tracked location needs a bookmark for judge to compare the choice against.
        ASSERT_TRUE(m_location.bookmark);
    }

    std::unique_ptr<history::BindMount> coverFolder() const
    {
        // Binds "cover" over "t", hiding the folder at its own path for the life of the returned
        // object.
        return std::make_unique<history::BindMount>(QFile::encodeName(m_cover),
                                                    QFile::encodeName(m_folder));
    }

    QTemporaryDir m_temporary;
    std::unique_ptr<LoopDrive> m_drive;
    QString m_folder;
    QString m_cover;
    history::LocationRecord m_location;
};

TEST_F(ChosenFolderTest, ACoverMadeOnceTheFolderIsJudgedIsNotWhatItsBookmarkNames)
{
    const quint64 folderInode = inodeOf(m_folder);
    std::unique_ptr<history::BindMount> cover;
    // The hook mounts the cover partway through judge; if judge never calls it, the folder was
    // judged as nothing to take.
    const ChosenFolder chosen =
        ChosenFolder::judge(m_folder, m_location, platform::Volumes::system(), [&] {
            cover = coverFolder();
        });
    ASSERT_TRUE(cover) << "judged as no folder to take";
    if (!cover->isMounted())
        GTEST_SKIP() << "bind mounts need root";
    // Bookmarking the path now sees the cover's inode, which shows the cover is in place.
    ASSERT_EQ(Bookmark::read(*Bookmark::make(m_folder))->inode, inodeOf(m_cover))
        << "a second look at the path sees the cover";

    EXPECT_EQ(chosen.verdict, ChosenFolder::Verdict::folder);
    ASSERT_TRUE(chosen.drive.drive);
    EXPECT_EQ(chosen.drive.drive->id, m_location.volumeID);
    ASSERT_TRUE(chosen.bookmark);
    const std::optional<Bookmark::Saved> saved = Bookmark::read(*chosen.bookmark);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->path, m_folder);
    EXPECT_EQ(saved->inode, folderInode);
    // The saved mount is the drive's mount point with the root of the drive mounted there.
    EXPECT_EQ(saved->mount, (Bookmark::MountPlace{m_drive->mountPoint, QStringLiteral("/")}));
}

TEST_F(ChosenFolderTest, AChoiceThatCantBeJudgedIsNeverTaken)
{
    // Taken before the cover came: every look at the folder contradicts it.
    AskedVolumes changing;
    // The picture is taken before the cover, so it disagrees with the live mounts on every look,
    // and judge gives up with no bookmark.
    changing.picture = platform::MountPicture::taken();
    const std::unique_ptr<history::BindMount> cover = coverFolder();
    if (!cover->isMounted())
        GTEST_SKIP() << "bind mounts need root";
    const ChosenFolder contradicted = ChosenFolder::judge(m_folder, m_location, changing);
    EXPECT_EQ(contradicted.verdict, ChosenFolder::Verdict::mountsChanging);
    EXPECT_FALSE(contradicted.bookmark);

    AskedVolumes silent;
    // Volumes that never answer leave no drive and a notAnswering refusal.
    silent.isSilent = true;
    const ChosenFolder unanswered = ChosenFolder::judge(m_folder, m_location, silent);
    EXPECT_FALSE(unanswered.drive.drive);
    EXPECT_EQ(unanswered.drive.refusal, DriveLookup::Refusal::notAnswering);
    EXPECT_EQ(unanswered.drive.silentDriveName, QStringLiteral("TallyroTest"))
        << "named after the drive, not the folder";
    EXPECT_FALSE(unanswered.bookmark);
}

} // namespace
} // namespace tallyro::checking
