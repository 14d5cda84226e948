/*
 * Checks that a file whose folder and name are not valid UTF-8 is still found and handed to the
 * desktop by its stored bytes. The fixture creates such a folder and an empty file under a
 * temporary root with POSIX calls, points the first location of a two-location snapshot at that
 * root, and removes both entries itself afterwards. The tests build detail content and a sheet
 * from a change carrying those bytes. They also drive DesktopFileManager with recording callbacks
 * in place of a real handler and alert.
 */
#include "../../app/ModelTestSupport.h"
#include "ActivityFixtures.h"
#include "ExplorerHarness.h"
#include "history/NameBytes.h"
#include "ui/activity/DesktopFileManager.h"
#include "ui/activity/FileDetailContent.h"
#include "ui/activity/FileDetailSheet.h"
#include "ui/activity/FileManagerAction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tallyro;
using namespace tallyro::ui;
using namespace tallyro::ui::testing;
using tallyro::app::testing::waitUntil;

namespace {

const QByteArray latin1Name("caf\xe9 menu.txt"); // not valid UTF-8
const QByteArray latin1Folder("r\xe9sum\xe9s");   // not valid UTF-8

// A real file on disk whose folder and name are not UTF-8, in a location at `root`.
class NonUtf8FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // Paths are built as QByteArray so the non-UTF-8 bytes reach mkdir and open unchanged,
        // with no text encoding step in between.
        const QByteArray folder = rootBytes() + '/' + latin1Folder;
        // A fatal failure in SetUp skips the test body, so no test runs against a folder that was
        // never made.
        ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
        // Creates an empty file with mode 0600; only its existence matters, so the descriptor is
        // closed straight away.
        const int file = ::open((folder + '/' + latin1Name).constData(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(file, 0);
        ::close(file);
        // The first location is repointed at the temporary root so stored folder components
        // resolve under it.
        m_snapshot = twoLocations();
        m_snapshot.locations[0].path = m_root.path();
    }

    // The temporary folder can't remove names that are not UTF-8 itself.
    void TearDown() override
    {
        // The file must be unlinked before rmdir, which only removes an empty folder.
        const QByteArray folder = rootBytes() + '/' + latin1Folder;
        ::unlink((folder + '/' + latin1Name).constData());
        ::rmdir(folder.constData());
    }

    // encodeName gives the root in the local 8-bit form that the byte paths are built from.
    QByteArray rootBytes() const { return QFile::encodeName(m_root.path()); }

    // The change as the history reads it back, its folder and name keeping their bytes.
    history::FileChange storedChange() const
    {
        // Starts from the shared change() fixture with id 1 and 4096 bytes, then replaces folder
        // and name so they carry the raw bytes rather than decoded text.
        history::FileChange stored = change(1, {}, {}, 4'096);
        stored.folder = {history::textKeepingBytes(latin1Folder)};
        stored.setStoredName(latin1Name);
        return stored;
    }

    QTemporaryDir m_root;
    history::HistorySnapshot m_snapshot;
};

} // namespace

TEST(FileChangeBytes, FolderAndNameOnDiskAreTheStoredBytes)
{
    // For a text folder the on-disk bytes are its UTF-8 encoding: the three characters become five
    // bytes, each accented letter taking two.
    history::FileChange plain;
    plain.folder = {u"été"_qs};
    plain.setStoredName("notes.txt");
    EXPECT_EQ(plain.folderOnDisk(), QByteArray("\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(plain.nameOnDisk(), QByteArray("notes.txt"));

    history::FileChange odd;
    odd.folder = {history::textKeepingBytes(latin1Folder)};
    odd.setStoredName(latin1Name);
    // Decoding the name for display loses the bytes and shows a replacement character, yet
    // nameOnDisk and folderOnDisk return them exactly.
    EXPECT_TRUE(odd.name.text().contains(QChar::ReplacementCharacter));
    EXPECT_EQ(odd.nameOnDisk(), latin1Name);
    EXPECT_EQ(odd.folderOnDisk(), latin1Folder);
}

TEST_F(NonUtf8FileTest, TheSheetFindsTheFileByItsStoredBytesAndRevealsIt)
{
    const history::FileChange stored = storedChange();
    // The content joins the location's root with the stored folder and name bytes to form
    // fileManagerPath.
    const FileDetailContent content = FileDetailContent::make(stored, m_snapshot, home);
    const QByteArray onDisk = rootBytes() + '/' + latin1Folder + '/' + latin1Name;
    ASSERT_EQ(content.fileManagerPath, onDisk);
    // The displayed text names no file at all.
    EXPECT_FALSE(QFile::exists(content.facts[0].value));
    // probe takes the byte path, so it finds the file that the displayed text cannot.
    EXPECT_TRUE(PathFacts::probe(onDisk).exists);

    RecordingOpener opener;
    FileDetailSheet sheet(m_snapshot, stored, opener);
    // The choice may not be ready at once, so the test polls for it before reading.
    ASSERT_TRUE(waitUntil([&] { return sheet.fileManagerChoice().has_value(); }));
    const FileManagerChoice &choice = *sheet.fileManagerChoice();
    // The file exists, so the choice is reveal, with no note and the exact byte path.
    EXPECT_EQ(choice.action, FileManagerChoice::Action::reveal);
    EXPECT_EQ(choice.title, u"Reveal in File Manager"_qs);
    EXPECT_TRUE(choice.note.isEmpty());
    EXPECT_EQ(choice.path, onDisk);
}

TEST_F(NonUtf8FileTest, WithoutAFileManagerTheFolderGoesToTheDefaultHandlerOrAnAlert)
{
    const QByteArray folder = rootBytes() + '/' + latin1Folder;
    const QByteArray file = folder + '/' + latin1Name;
    struct Case {
        const char *what;
        QByteArray path;
        bool handlerTakesIt;
        bool reveal;
        QByteArray opened;
        bool alerted;
    };
    // Each case gives the path, whether the handler accepts the URL, reveal or openFolder, the
    // folder expected to be handed over (empty for none), and whether an alert is expected.
    const Case cases[] = {
        {"reveal opens the file's folder", file, true, true, folder, false},
        {"a folder opens itself", folder, true, false, folder, false},
        {"a refused folder is told", file, false, true, folder, true},
        {"a folder that is gone is told, never handed on", rootBytes() + "/gone/x", true,
         true, {}, true},
    };
    // No file manager answers here: without a session bus, or with one that has none.
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<QUrl> handed;
        std::vector<QString> alerts;
        bool done = false;
        // The first callback stands in for the default URL handler, the second for the alert.
        DesktopFileManager manager(
            [&](const QUrl &url) {
                handed.push_back(url);
                // In the refused case the handler runs first and the alert follows, so done waits
                // for the alert.
                done = !test.alerted;
                return test.handlerTakesIt;
            },
            [&](const QString &message) {
                alerts.push_back(message);
                done = true;
            });
        if (test.reveal)
            manager.reveal(test.path);
        else
            manager.openFolder(test.path);
        ASSERT_TRUE(waitUntil([&] { return done; }));
        if (test.opened.isEmpty()) {
            EXPECT_TRUE(handed.empty());
        } else {
            ASSERT_EQ(handed.size(), 1u);
            // Reveal without a file manager opens the containing folder, so the expected URL is
            // built from the folder bytes, not the file.
            EXPECT_EQ(handed[0], DesktopFileManager::fileUrl(test.opened));
            // The encoded URL carries each non-UTF-8 byte as its own percent escape, so the raw
            // bytes survive the hand-over.
            EXPECT_TRUE(handed[0].toEncoded().endsWith("r%E9sum%E9s"));
        }
        EXPECT_EQ(alerts.size(), test.alerted ? 1u : 0u);
    }
}
