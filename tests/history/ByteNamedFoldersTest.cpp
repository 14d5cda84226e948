#include "RecordedHistoryFixture.h"

#include "history/FolderGrouping.h"

#include <map>

using namespace tallyro::history;

namespace {

const LocalDay first{2025, 3, 7};
const LocalDay second{2025, 3, 8};

// Two folders whose names differ only in a byte that is not UTF-8, one named with such a byte
// and one whose name spells that byte in text, each gaining a different amount.
const std::map<QByteArray, std::int64_t> addedByFolder{
    {"dirbad\xff", 8'000},
    {"dirbad\xfe", 13'000},
    {"g\xff", 300},
    {"g\\xFF", 500},
};

// A real check of a tree holding those folders, after a first one that saw none of them.
class ByteNamedFoldersTest : public RecordedHistoryFixture {
protected:
    ByteNamedFoldersTest()
    {
        tree.write("start.txt", 1);
        location = addLocation("A", tree.root());
        check(location, at(first, 9));
        for (const auto &[folder, added] : addedByFolder) {
            tree.write(folder + "/big.bin", added - 1);
            tree.write(folder + "/small.bin", 1);
        }
        check(location, at(second, 9));
        changes = store->changes(second, std::nullopt).result();
    }

    // Each listed folder's bytes on disk, found through the changes the folder opens to, with
    // the space the folder says was added there.
    std::map<QByteArray, std::int64_t> addedByListedFolder(
        const std::vector<FolderSummary> &folders) const
    {
        std::map<QByteArray, std::int64_t> listed;
        for (const FolderSummary &folder : folders) {
            const ExplorerLevel opened = makeExplorerLevel(changes, folder.ref);
            EXPECT_EQ(opened.files.size(), 2u);
            EXPECT_EQ(opened.totals, folder.totals);
            for (const FileChange *file : opened.files)
                EXPECT_EQ(file->folderOnDisk(), opened.files.front()->folderOnDisk());
            if (!opened.files.empty())
                listed[opened.files.front()->folderOnDisk()] += folder.totals.added;
        }
        return listed;
    }

    WalkTestTree tree;
    LocationRecord location;
    std::vector<FileChange> changes;
};

} // namespace

TEST_F(ByteNamedFoldersTest, EachFolderIsListedAndOpenedByItsBytesWithItsOwnTotal)
{
    ASSERT_EQ(changes.size(), 2 * addedByFolder.size());
    // Activity by folder, the overview's "where it went", and the period contributors of the
    // storage history and the trends.
    const struct {
        const char *where;
        std::vector<FolderSummary> folders;
    } lists[] = {
        {"activity", makeExplorerLevel(changes, std::nullopt).folders},
        {"where it went", folderSummaries(changes, 2, 6)},
        {"period contributors", store->periodContributors({second, second}, location.id, 10)
                                    .result()},
    };
    for (const auto &list : lists) {
        SCOPED_TRACE(list.where);
        EXPECT_EQ(list.folders.size(), addedByFolder.size());
        EXPECT_EQ(addedByListedFolder(list.folders), addedByFolder);
    }
    // A search by the readable part of the names still finds them.
    EXPECT_EQ(filterChanges(changes, DirectionFilter::all, u"DIRBAD"_qs).size(), 4u);
}
