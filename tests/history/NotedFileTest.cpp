#include "history/NotedFile.h"

#include <gtest/gtest.h>

namespace tallyro::history {
namespace {

using platform::BirthTime;
using platform::FolderIdentity;

const QByteArray folder("/home/u/Documents");
const QByteArray hiddenName(".Statement.csv.123e4567-e89b-12d3-a456-426614174000.partial");
const BirthTime born{1'700'000'000, 5};

TEST(NotedFileTest, ANoteReadBackKnowsItsFolderByEverythingItWasNotedBy)
{
    const FolderIdentity identities[] = {
        {7, 42, born, QByteArray("\x01\x00handle", 8), std::nullopt},
        {7, 42, std::nullopt, {}, std::nullopt},
    };
    for (const FolderIdentity &identity : identities) {
        const NotedFile noted{folder, hiddenName, identity};
        const std::optional<NotedFile> read = NotedFile::read(noted.text());
        ASSERT_TRUE(read.has_value()) << noted.text().toStdString();
        EXPECT_EQ(read->path(), noted.path());
        EXPECT_EQ(read->folderNumbers(), (FileIdentity{7, 42}));
        EXPECT_EQ(read->folderIdentity.birthTime, identity.birthTime);
        EXPECT_EQ(read->folderIdentity.handle, identity.handle);
    }
}

TEST(NotedFileTest, TheNotedFolderIsTheOneSeenOnlyWhereNothingTellsThemApart)
{
    const NotedFile noted{folder, hiddenName, {7, 42, born, "handle-42-a", std::nullopt}};
    // As the earlier format noted a folder: its inode number alone.
    const std::optional<NotedFile> earlier = NotedFile::read("42\n" + folder + '/' + hiddenName);
    ASSERT_TRUE(earlier.has_value());
    EXPECT_EQ(earlier->folderNumbers(), std::nullopt);
    const struct {
        const char *what;
        const NotedFile &note;
        FolderIdentity seen;
        bool isNoted;
    } cases[] = {
        {"the very folder", noted, {7, 42, born, "handle-42-a", {}}, true},
        {"no birth time seen", noted, {7, 42, std::nullopt, {}, {}}, true},
        {"another device", noted, {8, 42, born, "handle-42-a", {}}, false},
        {"the number made again later", noted, {7, 42, BirthTime{1'700'000'100, 0}, {}, {}},
         false},
        {"the number made again in the same clock tick", noted, {7, 42, born, "handle-42-b", {}},
         false},
        {"an earlier note, the number on any device", *earlier, {9, 42, born, "handle", {}},
         true},
        {"an earlier note, another number", *earlier, {7, 43, born, "handle", {}}, false},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(each.note.isFolderSeenAs(each.seen), each.isNoted);
    }
}

} // namespace
} // namespace tallyro::history
