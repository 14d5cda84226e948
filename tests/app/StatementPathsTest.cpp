// The statement's names and paths for files whose names are not all UTF-8, as a real check
// records them.
#include "../history/RecordedHistoryFixture.h"

#include "app/StorageStatement.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tallyro;
using namespace tallyro::history;

namespace {

// A baseline check on first, then every file below written before the check on second, so each one
// shows as a change of that day.
const LocalDay first{2025, 3, 7};
const LocalDay second{2025, 3, 8};

using StatementPathsTest = RecordedHistoryFixture;

} // namespace

TEST_F(StatementPathsTest, EachFileIsWrittenByAPathOfItsOwn)
{
    WalkTestTree tree;
    tree.write("start.txt", 1);
    const LocationRecord record = addLocation("A", tree.root());
    // The first check at 9:00 records start.txt, so it is not a change of second.
    check(record, at(first, 9));
    // File, Folder and Path cells below the location's path: UTF-8 as it is, other bytes
    // escaped after a "." component.
    const struct Written {
        // Raw bytes of the file's path below the tree root, as written to disk; name, folder and
        // path are the expected File, Folder and Path cells, folder and path relative to the root.
        QByteArray file;
        const char16_t *name;
        const char16_t *folder;
        const char16_t *path;
    } files[] = {
        {"dirbad\xff/a.bin", u"a.bin", u"/./dirbad\\xFF", u"/./dirbad\\xFF/a.bin"},
        {"dirbad\xfe/a.bin", u"a.bin", u"/./dirbad\\xFE", u"/./dirbad\\xFE/a.bin"},
        {"g\xff/a.bin", u"a.bin", u"/./g\\xFF", u"/./g\\xFF/a.bin"},
        {"g\\xFF/a.bin", u"a.bin", u"/g\\xFF", u"/g\\xFF/a.bin"},
        {"bad\xff.txt", u"bad\\xFF.txt", u"", u"/./bad\\xFF.txt"},
        {"bad\xfe.txt", u"bad\\xFE.txt", u"", u"/./bad\\xFE.txt"},
        {"bad\\xFF.txt", u"bad\\xFF.txt", u"", u"/bad\\xFF.txt"},
        {"a\\b/c\xff", u"c\\xFF", u"/a\\b", u"/./a\\\\b/c\\xFF"},
        {"\xc3\xa9t\xc3\xa9/d.txt", u"d.txt", u"/été", u"/été/d.txt"},
    };
    // Each file gets 10 bytes, enough for the second check to record it as a change.
    for (const auto &file : files)
        tree.write(file.file, 10);
    check(record, at(second, 9));

    const std::optional<TrackedLocation> location = snapshot(second).location(record.id);
    ASSERT_TRUE(location);
    const std::vector<FileChange> changes = store->changes(second, std::nullopt).result();
    // One change per written file, none for start.txt.
    ASSERT_EQ(changes.size(), std::size(files));
    QSet<QString> paths;
    for (const FileChange &change : changes) {
        // The on-disk path is rebuilt from raw bytes so it matches the file key of files exactly.
        const QByteArray onDisk = change.folderOnDisk().isEmpty()
            ? change.nameOnDisk()
            : change.folderOnDisk() + '/' + change.nameOnDisk();
        const auto expected = std::ranges::find(files, onDisk, &Written::file);
        ASSERT_NE(expected, std::end(files)) << onDisk.toStdString();
        // Hex, because names with invalid bytes may not print readably.
        SCOPED_TRACE(onDisk.toHex().toStdString());
        const std::vector<app::StorageStatement::Cell> cells =
            app::StorageStatement::row(change, &*location, false, QTimeZone::utc());
        EXPECT_EQ(std::get<QString>(cells[2]), QString::fromUtf16(expected->name));
        EXPECT_EQ(std::get<QString>(cells[3]), tree.root() + QString::fromUtf16(expected->folder));
        EXPECT_EQ(std::get<QString>(cells[4]), tree.root() + QString::fromUtf16(expected->path));
        paths.insert(std::get<QString>(cells[4]));
    }
    // Distinct Path cells: a real 0xFF byte, escaped after "/.", never collides with the literal
    // text "\xFF", kept as is; in the "a\b" row the escaped path doubles that backslash while the
    // UTF-8 folder cell keeps it single.
    EXPECT_EQ(paths.size(), qsizetype(std::size(files)));
}
