/*
 * Tests the note kept for a file in flight: writing a NotedFile to text and reading it back,
 * reading older text formats, and deciding whether a folder seen later is the noted one.
 * isFolderSeenAs is given a full identity, while isFolderMetAs gets only the device, inode and
 * volume a walk knows. Table cases run in a loop under SCOPED_TRACE.
 */
#include "history/NotedFile.h"

#include <gtest/gtest.h>

namespace tallyro::history {
namespace {

using platform::BirthTime;
using platform::FolderIdentity;

const QByteArray folder("/home/u/Documents");
const QByteArray hiddenName(".Statement.csv.123e4567-e89b-12d3-a456-426614174000.partial");
const BirthTime born{1'700'000'000, 5};
const QString usbDisk("5d1e7a42-93c4-4b0e-8c51-0f6a2d9e3b17");

TEST(NotedFileTest, ANoteReadBackKnowsItsFolderByEverythingItWasNotedBy)
{
    // The places and drive names include a newline, a literal "%41", a colon, a pipe and empty
    // text, all of which must read back unchanged.
    const struct {
        FolderIdentity identity;
        QString place;
    } cases[] = {
        {{7, 42, born, QByteArray("\x01\x00handle", 8), usbDisk},
         QStringLiteral("/u/Documents")},
        {{7, 42, std::nullopt, {}, QStringLiteral("fingerprint:My Disk\n-|8|?")},
         QStringLiteral("/My Files %41\n")},
        // "-" is what a note writes where the drive has none.
        {{7, 42, born, {}, QStringLiteral("-")}, QStringLiteral("/")},
        {{7, 42, std::nullopt, {}, QString()}, QString()},
    };
    // Every case is written as device-noted, so the read must keep that flag too.
    for (const auto &[identity, place] : cases) {
        const NotedFile noted{folder, hiddenName, identity, true, place};
        const std::optional<NotedFile> read = NotedFile::read(noted.text());
        ASSERT_TRUE(read.has_value()) << noted.text().toStdString();
        EXPECT_EQ(read->folderPlace, place);
        EXPECT_EQ(read->path(), noted.path());
        EXPECT_TRUE(read->isDeviceNoted);
        EXPECT_EQ(read->folderIdentity.device, 7u);
        EXPECT_EQ(read->folderIdentity.inode, 42u);
        EXPECT_EQ(read->folderIdentity.birthTime, identity.birthTime);
        EXPECT_EQ(read->folderIdentity.handle, identity.handle);
        EXPECT_EQ(read->folderIdentity.volume, identity.volume);
    }
}

TEST(NotedFileTest, ANoteWithoutTheFoldersPlaceTellsItsDriveAlone)
{
    // A version 3 note written by hand with no place line. It still names its drive but gives no
    // folder on it.
    const std::optional<NotedFile> read = NotedFile::read(
        "Tallyro file in flight 3\nvolume " + usbDisk.toUtf8() + "\ndevice 7\ninode 42\nbirth "
        "-\nhandle -\nfolder " + folder + "\nname " + hiddenName + "\nend\n");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->folderIdentity.volume, usbDisk);
    EXPECT_EQ(read->folderOnDrive(), std::nullopt);
    // Once the place is given, the file's place on the drive is the folder's place, a slash and
    // the hidden name.
    const NotedFile placed{folder, hiddenName, read->folderIdentity, true, "/u/Documents"};
    EXPECT_EQ(placed.fileOnDrive(),
              (platform::DrivePlace{usbDisk, "/u/Documents/" + QString::fromUtf8(hiddenName)}));
    // A place starts at its file system's root: a note that says otherwise isn't whole.
    QByteArray text = placed.text();
    // Makes the place relative, which must make the whole note unreadable.
    text.replace("place /u/", "place u/");
    EXPECT_FALSE(NotedFile::read(text).has_value());
}

TEST(NotedFileTest, TheNotedFolderIsTheOneSeenOnlyWhereNothingTellsThemApart)
{
    // The reference note, with device 7, inode 42, birth time, handle and drive all recorded.
    const NotedFile noted{folder, hiddenName, {7, 42, born, "handle-42-a", usbDisk}};
    // As the format before the drive's volume was noted: its device number alone.
    const std::optional<NotedFile> withoutVolume =
        NotedFile::read("Tallyro file in flight 2\ndevice 7\ninode 42\nbirth "
                        "1700000000.000000005\nhandle "
                        + QByteArray("handle-42-a").toHex() + "\nfolder " + folder + "\nname "
                        + hiddenName + "\nend\n");
    ASSERT_TRUE(withoutVolume.has_value());
    // As the earliest format noted a folder: its inode number alone.
    const std::optional<NotedFile> earliest = NotedFile::read("42\n" + folder + '/' + hiddenName);
    ASSERT_TRUE(earliest.has_value());
    EXPECT_FALSE(earliest->isDeviceNoted);
    const QString otherDisk("0b6e2c19-77d8-4f3a-a1e5-3c9d8b7f6a20");
    // The rows encode these rules. A matching drive outweighs a changed device number. A different
    // drive fails even on the noted device. With no drive on either side, the device decides. A
    // different birth time or handle means the inode was reused, so the folder isn't the noted
    // one, though a walk that sees only numbers still meets it. An earliest note matches its inode
    // on any device but is never met by a walk.
    const struct {
        const char *what;
        const NotedFile &note;
        FolderIdentity seen;
        bool isNoted;
        // By a walk, which meets the folder by its numbers alone.
        bool isMet;
    } cases[] = {
        {"the very folder", noted, {7, 42, born, "handle-42-a", usbDisk}, true, true},
        {"no birth time seen", noted, {7, 42, std::nullopt, {}, usbDisk}, true, true},
        {"the drive back on another device number", noted,
         {8, 42, born, "handle-42-a", usbDisk}, true, true},
        {"another drive on the noted device number", noted,
         {7, 42, born, "handle-42-a", otherDisk}, false, false},
        {"the noted device, its drive not told", noted, {7, 42, born, "handle-42-a", {}},
         true, true},
        {"another device, its drive not told", noted, {8, 42, born, "handle-42-a", {}},
         false, false},
        {"the number made again later", noted,
         {7, 42, BirthTime{1'700'000'100, 0}, {}, usbDisk}, false, true},
        {"the number made again in the same clock tick", noted,
         {7, 42, born, "handle-42-b", usbDisk}, false, true},
        {"a note without the drive, on the noted device", *withoutVolume,
         {7, 42, born, "handle-42-a", usbDisk}, true, true},
        {"a note without the drive, on another device", *withoutVolume,
         {8, 42, born, "handle-42-a", usbDisk}, false, false},
        {"an earliest note, the number on any device", *earliest,
         {9, 42, born, "handle", {}}, true, false},
        {"an earliest note, another number", *earliest, {7, 43, born, "handle", {}}, false,
         false},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(each.note.isFolderSeenAs(each.seen), each.isNoted);
        // Drops the birth time and handle to see the folder as a walk would.
        const FolderIdentity met{each.seen.device, each.seen.inode, std::nullopt, {},
                                 each.seen.volume};
        EXPECT_EQ(each.note.isFolderMetAs(met), each.isMet);
    }
}

} // namespace
} // namespace tallyro::history
