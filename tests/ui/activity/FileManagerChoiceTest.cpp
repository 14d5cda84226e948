/*
 * Checks the path helpers and FileManagerChoice, which decides what a file or folder's "show in
 * file manager" action offers. abbreviatedPath and nearestExistingFolder are pure functions.
 * PathFacts::probe looks at the real disk to learn whether a path exists and, if not, which parent
 * folder does. FileManagerChoice::forFile, forFolder and forDetailSheet turn that probe, an
 * example-data flag and an optional path into a title, action, target path, enabled flag and note.
 * needsFacts tells a caller whether a probe is needed at all. The fixture builds a small real tree
 * so probes see real files.
 */
#include "ui/activity/FileManagerChoice.h"
#include "ui/activity/PathDisplay.h"
#include "ui/activity/PathFacts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tallyro::ui;

namespace {

using Action = FileManagerChoice::Action;

// A real tree: kept/file.txt, kept/sub/ (empty); "removed" and "kept/gone" never existed.
class FileManagerChoiceTest : public ::testing::Test {
protected:
    // Builds kept/sub as an empty folder and kept/file.txt as an empty file. "removed" and
    // "kept/gone" are never created, so they test missing paths.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(u"kept/sub"_qs));
        QFile file(m_root.filePath(u"kept/file.txt"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // In its bytes on disk, as the file system knows it.
    QByteArray path(const QString &relative) const
    {
        // QFile::encodeName gives the path in the file system's own encoding, the form the probes
        // and choices take.
        return QFile::encodeName(m_root.filePath(relative));
    }

private:
    QTemporaryDir m_root;
};

} // namespace

TEST(PathDisplay, AbbreviatesOnlyTheHomeFolderAndBelow)
{
    const QString home = u"/Users/u"_qs;
    EXPECT_EQ(abbreviatedPath(u"/Users/u"_qs, home), u"~"_qs);
    EXPECT_EQ(abbreviatedPath(u"/Users/u/Documents/a"_qs, home), u"~/Documents/a"_qs);
    // Only a match on a whole path component counts: /Users/u2 starts with the home text but is
    // not inside it.
    EXPECT_EQ(abbreviatedPath(u"/Users/u2"_qs, home), u"/Users/u2"_qs);
    EXPECT_EQ(abbreviatedPath(u"/Volumes/Drive"_qs, home), u"/Volumes/Drive"_qs);
}

TEST(PathDisplay, NearestExistingFolderNeverOffersTheRootAndEndsOnRelativePaths)
{
    int tests = 0;
    // The first 1000 existence checks return false, so each check is counted and nothing exists.
    const auto nothingExists = [&](const QByteArray &) { return ++tests > 1000; };
    EXPECT_EQ(nearestExistingFolder("/a/b/c.txt", nothingExists), std::nullopt);
    // Only /a/b and /a are checked; the root "/" is never tested or offered.
    EXPECT_EQ(tests, 2);
    EXPECT_EQ(nearestExistingFolder("/c.txt", nothingExists), std::nullopt);
    EXPECT_EQ(nearestExistingFolder("a/b/c.txt", nothingExists), std::nullopt);
    EXPECT_EQ(nearestExistingFolder("c.txt", nothingExists), std::nullopt);
    // Still 2: a file directly in the root has no folder to try, and relative paths are never
    // checked.
    EXPECT_EQ(tests, 2);
    const auto onlyA = [](const QByteArray &folder) { return folder == "/a"; };
    EXPECT_EQ(nearestExistingFolder("/a/b/c.txt", onlyA), QByteArray("/a"));
}

TEST_F(FileManagerChoiceTest, ProbesRealPaths)
{
    // An existing path has no nearest folder; a missing one reports the deepest existing parent,
    // however many levels are gone.
    EXPECT_EQ(PathFacts::probe(path(u"kept/file.txt"_qs)), (PathFacts{true, std::nullopt}));
    EXPECT_EQ(PathFacts::probe(path(u"kept/removed.txt"_qs)),
              (PathFacts{false, path(u"kept"_qs)}));
    EXPECT_EQ(PathFacts::probe(path(u"kept/gone/deeper/removed.txt"_qs)),
              (PathFacts{false, path(u"kept"_qs)}));
    // A relative path gives default facts without touching the disk.
    EXPECT_EQ(PathFacts::probe("kept/file.txt"), PathFacts{});
    QFuture<PathFacts> later = PathFacts::probeLater(path(u"kept/sub"_qs));
    // result() waits for the background probe to finish.
    EXPECT_TRUE(later.result().exists);
}

TEST_F(FileManagerChoiceTest, FileMenuOffersTheMostUsefulFolder)
{
    struct Case {
        const char *what;
        QByteArray path;
        bool isRollUp;
        QString title;
        Action action;
        QByteArray opened;
    };
    // An existing file is revealed, a roll-up's folder is opened, and a missing file opens its
    // nearest existing folder. A missing file directly in the root has no folder to offer, so its
    // title is empty and its action is none.
    const Case cases[] = {
        {"an existing file", path(u"kept/file.txt"_qs), false, u"Reveal in File Manager"_qs,
         Action::reveal, path(u"kept/file.txt"_qs)},
        {"a roll-up's existing folder", path(u"kept/sub"_qs), true,
         u"Open Folder in File Manager"_qs, Action::openFolder, path(u"kept/sub"_qs)},
        {"a removed file", path(u"kept/removed.txt"_qs), false,
         u"Open Nearest Folder in File Manager"_qs, Action::openFolder, path(u"kept"_qs)},
        {"a file whose folder was removed too", path(u"kept/gone/removed.txt"_qs), false,
         u"Open Nearest Folder in File Manager"_qs, Action::openFolder, path(u"kept"_qs)},
        {"a removed file in the root", "/tallyro-no-such-file.txt", false, QString(),
         Action::none, QByteArray()},
    };
    for (const Case &test : cases) {
        const PathFacts facts = PathFacts::probe(test.path);
        const FileManagerChoice choice =
            FileManagerChoice::forFile(false, test.path, test.isRollUp, facts);
        EXPECT_EQ(choice.title, test.title) << test.what;
        EXPECT_EQ(choice.action, test.action) << test.what;
        EXPECT_EQ(choice.path, test.opened) << test.what;
        // Every choice is enabled exactly when it is offered.
        EXPECT_EQ(choice.enabled, choice.isOffered()) << test.what;
    }
}

TEST_F(FileManagerChoiceTest, ExampleAndUnknownLocationsNeedNoFileSystem)
{
    // Example data, or a change with no known path, never needs a disk probe.
    EXPECT_FALSE(FileManagerChoice::needsFacts(true, path(u"kept"_qs)));
    EXPECT_FALSE(FileManagerChoice::needsFacts(false, std::nullopt));
    EXPECT_TRUE(FileManagerChoice::needsFacts(false, path(u"kept"_qs)));

    // Example items keep their usual title but are disabled and explain why in the note.
    const FileManagerChoice exampleFile = FileManagerChoice::forFile(true, "/x", false, {});
    EXPECT_EQ(exampleFile.title, u"Reveal in File Manager"_qs);
    EXPECT_FALSE(exampleFile.enabled);
    EXPECT_EQ(exampleFile.note, u"Example files aren't on this computer."_qs);
    const FileManagerChoice exampleFolder = FileManagerChoice::forFolder(true, QByteArray("/x"));
    EXPECT_EQ(exampleFolder.title, u"Open in File Manager"_qs);
    EXPECT_FALSE(exampleFolder.enabled);
    EXPECT_EQ(exampleFolder.note, u"Example folders aren't on this computer."_qs);

    EXPECT_FALSE(FileManagerChoice::forFile(false, std::nullopt, false, {}).isOffered());
    EXPECT_FALSE(FileManagerChoice::forFolder(false, std::nullopt).isOffered());
    // Without a path, none of the three builders offers an action.
    EXPECT_FALSE(FileManagerChoice::forDetailSheet(false, std::nullopt, {}).isOffered());
    // A folder is offered without testing it: opening a missing one simply shows nothing.
    const FileManagerChoice folder = FileManagerChoice::forFolder(false, path(u"removed"_qs));
    EXPECT_EQ(folder.action, Action::openFolder);
    EXPECT_EQ(folder.path, path(u"removed"_qs));
}

TEST_F(FileManagerChoiceTest, DetailSheetNamesTheFolderItOpens)
{
    // Both kept/gone and the file in it are missing, so the probe falls back to kept.
    const QByteArray removed = path(u"kept/gone/removed.txt"_qs);
    const FileManagerChoice gone =
        FileManagerChoice::forDetailSheet(false, removed, PathFacts::probe(removed));
    // The sheet's title names that folder by its last component.
    EXPECT_EQ(gone.title, u"Open kept in File Manager"_qs);
    EXPECT_EQ(gone.note, u"This file is no longer on your computer."_qs);
    EXPECT_EQ(gone.path, path(u"kept"_qs));
    const QByteArray folder = path(u"kept/sub"_qs);
    const FileManagerChoice present =
        FileManagerChoice::forDetailSheet(false, folder, PathFacts::probe(folder));
    EXPECT_EQ(present.title, u"Reveal in File Manager"_qs);
    EXPECT_EQ(present.action, Action::reveal);
    // Default facts with the example flag: not offered, with the example-file note.
    const FileManagerChoice example = FileManagerChoice::forDetailSheet(true, folder, {});
    EXPECT_FALSE(example.isOffered());
    EXPECT_EQ(example.note, u"Example files aren't on this computer."_qs);
}
