/*
 * Checks how a DrivePlace, a drive name plus a path from that drive's root, is made from a system
 * path seen through a MountPlace (mount point and the drive folder shown there) and shown again
 * through another mount. seenThrough maps a path onto the drive, or gives nothing if the mount
 * does not hold it. shownThrough maps the place back, giving nullopt where the mount shows no
 * folder above it. entry appends one name.
 */
#include "platform/DrivePlace.h"

#include <gtest/gtest.h>

namespace tallyro::platform {
namespace {

TEST(DrivePlaceTest, APlaceIsShownWhereverAMountOfItsDriveShowsIt)
{
    const MountPlace usual{"/media/u/LABEL", "/"};
    // The mount point is stripped and the mount's root put in its place:
    // /media/u/LABEL/g/t/May.csv under root / becomes /g/t/May.csv on drive V.
    const DrivePlace statement = *DrivePlace::seenThrough("/media/u/LABEL/g/t/May.csv", usual, "V");
    EXPECT_EQ(statement, (DrivePlace{"V", "/g/t/May.csv"}));
    const struct {
        const char *what;
        MountPlace mount;
        std::optional<QString> shown;
    } cases[] = {
        {"at its usual mount point", usual, "/media/u/LABEL/g/t/May.csv"},
        {"at another mount point", {"/media/u/LABEL1", "/"}, "/media/u/LABEL1/g/t/May.csv"},
        {"at the root of the system", {"/", "/"}, "/g/t/May.csv"},
        {"through a bind of a folder above it", {"/srv/photos", "/g"}, "/srv/photos/t/May.csv"},
        {"through a bind of itself", {"/srv/may.csv", "/g/t/May.csv"}, "/srv/may.csv"},
        {"not through a bind of another folder", {"/srv/other", "/g/u"}, std::nullopt},
        {"not through a bind of a folder named alike", {"/srv/gt", "/g/t2"}, std::nullopt},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        // A bind of /g at /srv/photos shows /g/t/May.csv as /srv/photos/t/May.csv. A bind of /g/t2
        // shows nothing, because /g/t only starts like /g/t2 and is not below it.
        EXPECT_EQ(statement.shownThrough(each.mount), each.shown);
    }
}

TEST(DrivePlaceTest, APathIsPlacedOnlyThroughAMountThatHoldsIt)
{
    EXPECT_EQ(DrivePlace::seenThrough("/srv/photos/t", {"/srv/photos", "/g"}, "V"),
              (DrivePlace{"V", "/g/t"}));
    EXPECT_EQ(DrivePlace::seenThrough("/media/u/LABEL", {"/media/u/LABEL", "/"}, "V"),
              (DrivePlace{"V", "/"}));
    // LABEL1 merely starts with LABEL, so whole path components must match for a mount to hold a
    // path.
    EXPECT_EQ(DrivePlace::seenThrough("/media/u/LABEL1/g", {"/media/u/LABEL", "/"}, "V"),
              std::nullopt);
    EXPECT_EQ((DrivePlace{"V", "/"}).entry("g"), (DrivePlace{"V", "/g"}));
    EXPECT_EQ((DrivePlace{"V", "/g"}).entry("t"), (DrivePlace{"V", "/g/t"}));
}

} // namespace
} // namespace tallyro::platform
