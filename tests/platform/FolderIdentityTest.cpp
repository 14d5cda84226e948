/*
 * Checks when a saved FolderIdentity counts as the folder seen now, and when two mount table
 * entries count as one mount. likeness compares a known identity with a seen one and gives same,
 * sameNumber or other, with an InodeNumbers choice of whether numbers are kept or made up at
 * mount. isToldApartByDevice says whether the device number alone separates two identities.
 * MountIdentity::of builds an identity from a MountEntry, and isSameMount compares two of them.
 */
#include "platform/FolderIdentity.h"
#include "platform/MountIdentity.h"

#include <gtest/gtest.h>

namespace tallyro::platform {
namespace {

using Likeness = FolderIdentity::Likeness;
using Numbers = FolderIdentity::InodeNumbers;

TEST(FolderIdentityTest, ANumberTellsTheFolderOnlyWithItsBirthTimeAndHandle)
{
    const BirthTime born{1'700'000'000, 5};
    // Across the cases, the first field is what changes when a drive is plugged in again, the
    // second is the folder's number, then the birth time, then the handle.
    const FolderIdentity known{7, 42, born, QByteArray("handle-42-a")};
    const struct {
        const char *what;
        FolderIdentity seen;
        Numbers numbers;
        Likeness expected;
    } cases[] = {
        {"the very folder", known, Numbers::kept, Likeness::same},
        {"another number", {7, 43, born, "handle-43-a"}, Numbers::kept, Likeness::other},
        {"the number made again later", {7, 42, BirthTime{1'700'000'100, 0}, {}},
         Numbers::kept, Likeness::other},
        {"the number made again in the same clock tick", {7, 42, born, "handle-42-b"},
         Numbers::kept, Likeness::other},
        {"no birth time seen", {7, 42, std::nullopt, {}}, Numbers::kept,
         Likeness::sameNumber},
        {"on a drive plugged in again", {9, 42, born, "handle-42-a"}, Numbers::kept,
         Likeness::same},
        {"numbers made up at mount", {7, 1001, born, "handle-1001"}, Numbers::madeUpAtMount,
         Likeness::same},
        {"numbers made up at mount, no birth time", {7, 42, std::nullopt, {}},
         Numbers::madeUpAtMount, Likeness::other},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        // A new device number (9 against 7) still gives same when birth time and handle match. A
        // number made again is other, whether the birth time or only the handle differs. A missing
        // birth time gives the weaker sameNumber while numbers are kept, but other when they were
        // made up at mount.
        EXPECT_EQ(FolderIdentity::likeness(known, each.seen, each.numbers), each.expected);
    }
    const FolderIdentity older{7, 42, std::nullopt, {}};
    // The two-argument call is expected to treat an identity saved with no birth time or handle as
    // sameNumber against a full one.
    EXPECT_EQ(FolderIdentity::likeness(older, known), Likeness::sameNumber) << "saved before";
}

TEST(FolderIdentityTest, ADeviceNumberTellsAFolderApartOnlyWhereNoHandleDoes)
{
    const BirthTime born{1'700'000'000, 5};
    const FolderIdentity known{7, 42, born, QByteArray("handle-42-a")};
    const FolderIdentity unhandled{7, 42, born, {}};
    const FolderIdentity pluggedAgain{9, 42, born, QByteArray("handle-42-a")};
    EXPECT_FALSE(FolderIdentity::isToldApartByDevice(known, known));
    EXPECT_FALSE(FolderIdentity::isToldApartByDevice(known, pluggedAgain));
    EXPECT_FALSE(FolderIdentity::isToldApartByDevice(unhandled, unhandled));
    // Only where one side has no handle does the device number, 7 against 9, tell folders apart;
    // equal handles outweigh the device.
    EXPECT_TRUE(FolderIdentity::isToldApartByDevice(unhandled, pluggedAgain));
}

TEST(FolderIdentityTest, AMountIsTheSameOnlyWhileItsUniqueNumberIs)
{
    MountEntry numbered;
    numbered.mountId = 40;
    numbered.deviceMajor = 7;
    numbered.deviceMinor = 1;
    numbered.root = QStringLiteral("/");
    numbered.mountPoint = QStringLiteral("/media/d");
    MountEntry entry = numbered;
    entry.uniqueId = 900;
    const MountIdentity seen = MountIdentity::of(entry);
    // numbered has no uniqueId, yet it matches the entry with 900: a missing unique number does
    // not set two mounts apart.
    EXPECT_TRUE(seen.isSameMount(MountIdentity::of(numbered)));
    EXPECT_TRUE(seen.isSameMount(MountIdentity::of(entry)));
    MountEntry mountedAgain = entry;
    mountedAgain.uniqueId = 901;
    // Each case below changes one field (unique number, device minor, root, mount id), and each
    // alone makes the mount another one.
    EXPECT_FALSE(seen.isSameMount(MountIdentity::of(mountedAgain))) << "mounted again";
    MountEntry otherDisk = numbered;
    otherDisk.deviceMinor = 2;
    EXPECT_FALSE(seen.isSameMount(MountIdentity::of(otherDisk))) << "its number handed out";
    MountEntry bind = numbered;
    bind.root = QStringLiteral("/photos");
    EXPECT_FALSE(seen.isSameMount(MountIdentity::of(bind)));
    MountEntry otherNumber = numbered;
    otherNumber.mountId = 41;
    EXPECT_FALSE(seen.isSameMount(MountIdentity::of(otherNumber))) << "mounted again alike";
}

} // namespace
} // namespace tallyro::platform
