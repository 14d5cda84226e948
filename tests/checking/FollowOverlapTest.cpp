#include "LocationRecords.h"

#include "checking/FollowOverlap.h"
#include "platform/Bookmark.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace tallyro::checking {
namespace {

// Two locations whose bookmarks may name one folder: the one whose check of it the history
// committed last holds it, whatever times the clock gave the two checks.
TEST(FollowOverlapTest, AFolderAnotherLocationWalkedSinceIsNotFollowed)
{
    const struct {
        const char *what;
        bool namesTheFolder;
        // Whether the other location's latest check was committed after this one's.
        bool isCheckedLater;
        // When the clock said the other location was last checked, from this one's last check.
        int secondsLater;
        bool isFollowed;
    } cases[] = {
        {"walked by the other since", true, true, 60, false},
        {"walked by the other before", true, false, -60, true},
        {"walked by the other since, its clock set back", true, true, -7200, false},
        {"walked by the other before, this one's clock set back", true, false, 7200, true},
        {"walked by the other since at the same time", true, true, 0, false},
        {"walked by the other before at the same time", true, false, 0, true},
        {"the other names another folder", false, true, 60, true},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString renamed = folder.filePath("renamed");
    const QString elsewhere = folder.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(renamed));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const std::optional<QByteArray> seen = platform::Bookmark::make(renamed);
    ASSERT_TRUE(seen);
    const QDateTime checked = QDateTime::currentDateTimeUtc().addDays(-1);

    history::LocationRecord location =
        locationAt("a", folder.filePath("a"), QStringLiteral("volume"), QStringLiteral("Disk"));
    location.bookmark = seen;
    location.lastCheckAt = checked;
    location.lastCheckOrder = 2;
    const AccessState follow = AccessState::ready(renamed, renamed, seen, std::nullopt);
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        history::LocationRecord other = locationAt(
            "b", folder.filePath("b"), QStringLiteral("volume"), QStringLiteral("Disk"));
        other.bookmark = each.namesTheFolder ? seen : platform::Bookmark::make(elsewhere);
        other.lastCheckAt = checked.addSecs(each.secondsLater);
        other.lastCheckOrder = each.isCheckedLater ? 3 : 1;

        const AccessState judged = withoutOverlappingFollow(location, follow, {location, other});

        EXPECT_EQ(judged, each.isFollowed
                              ? follow
                              : AccessState::needsAccess(AccessState::Hindrance::notAtPath));
    }
}

} // namespace
} // namespace tallyro::checking
