/*
 * Checks Remount::pathOf. It maps a path under a saved mount, given as mount point and file-system
 * root, onto the mount now showing that file system, and gives nothing when that mount cannot show
 * it.
 */
#include "checking/Remount.h"

#include <gtest/gtest.h>

namespace tallyro::checking {
namespace {

TEST(RemountTest, APathStandsWhereTheOtherMountShowsItsFolderOfTheFileSystem)
{
    const struct {
        const char *what;
        Remount remount;
        QString path;
        std::optional<QString> shown;
    } cases[] = {
        {"at another path",
         {{"/media/u/BACKUP", "/"}, {"/media/u/BACKUP1", "/"}},
         "/media/u/BACKUP/g/t",
         "/media/u/BACKUP1/g/t"},
        {"the mount point itself",
         {{"/media/u/BACKUP", "/"}, {"/media/u/BACKUP1", "/"}},
         "/media/u/BACKUP",
         "/media/u/BACKUP1"},
        {"a bound folder holding it",
         {{"/mnt/d", "/"}, {"/srv/photos", "/photos"}},
         "/mnt/d/photos/2026",
         "/srv/photos/2026"},
        {"a bound folder not holding it",
         {{"/mnt/d", "/"}, {"/srv/photos", "/photos"}},
         "/mnt/d/music",
         std::nullopt},
        {"the file system's root holding the saved subvolume",
         {{"/home", "/@home"}, {"/mnt/e", "/"}},
         "/home/u",
         "/mnt/e/@home/u"},
        {"not below the saved mount point",
         {{"/media/u/BACKUP", "/"}, {"/media/u/BACKUP1", "/"}},
         "/media/u/BACKUP1/g",
         std::nullopt},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        // For example, /mnt/d/photos/2026 is /photos/2026 within the file system, which lies under
        // the other mount's root /photos, so it shows at /srv/photos/2026.
        EXPECT_EQ(each.remount.pathOf(each.path), each.shown);
    }
}

} // namespace
} // namespace tallyro::checking
