#include "LocationRecords.h"

#include "checking/FollowOverlap.h"
#include "platform/Bookmark.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace tallyro::checking {
namespace {

// Two locations whose bookmarks may name one folder: the one whose walk of it is the latest
// holds it, and a tie holds it for neither.
TEST(FollowOverlapTest, AFolderAnotherLocationWalkedSinceIsNotFollowed)
{
    const struct {
        const char *what;
        bool namesTheFolder;
        // When the other location was last checked, from this one's last check.
        int secondsLater;
        bool isFollowed;
    } cases[] = {
        {"walked by the other since", true, 60, false},
        {"walked by the other before", true, -60, true},
        {"walked by both at one moment", true, 0, false},
        {"the other names another folder", false, 60, true},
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
    const AccessState follow = AccessState::ready(renamed, renamed, seen, std::nullopt);
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        history::LocationRecord other = locationAt(
            "b", folder.filePath("b"), QStringLiteral("volume"), QStringLiteral("Disk"));
        other.bookmark = each.namesTheFolder ? seen : platform::Bookmark::make(elsewhere);
        other.lastCheckAt = checked.addSecs(each.secondsLater);

        const AccessState judged = withoutOverlappingFollow(location, follow, {location, other});

        EXPECT_EQ(judged, each.isFollowed
                              ? follow
                              : AccessState::needsAccess(AccessState::Hindrance::notAtPath));
    }
}

} // namespace
} // namespace tallyro::checking
