// A statement whose process ends by force while it is written into a tracked folder: its
// hidden file is never recorded, wherever its folder moves, and is removed from that very
// folder alone.
#include "../checking/LoopDrive.h"
#include "StatementFixture.h"
#include "TestFiles.h"

#include "app/StatementRun.h"
#include "app/StatementWriter.h"
#include "history/InFlightNotes.h"
#include "platform/LinuxVolumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallyro::app {
namespace {

using testing::contents;
using testing::waitUntil;
using testing::writeFile;

class StatementLeftoverTest : public StatementFixture {
protected:
    QString documents() const { return m_folder.filePath("Documents"); }

    // The tracked folder with one file, checked once.
    void trackDocuments()
    {
        history::LocationRecord record = folderRecord(QStringLiteral("Documents"));
        ASSERT_TRUE(QDir().mkpath(record.path));
        ASSERT_TRUE(writeFile(record.path + QStringLiteral("/notes.txt"), QByteArray(1000, 'x')));
        seed([&](history::SQLiteConnection &connection) { insert(connection, record, true); });
        std::unique_ptr<AppModel> model = launchedModel();
        await(model->runChecks());
    }

    std::unique_ptr<AppModel> launchedModel()
    {
        std::unique_ptr<AppModel> model = makeModel();
        await(model->launch());
        EXPECT_EQ(model->mode(), AppMode::tracking());
        return model;
    }

    // Another process writes a statement into the folder and is killed (SIGKILL) once its
    // hidden file holds some blocks of rows.
    void statementEndedByForce(const QString &folder) const
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A failure here ends the child, which never goes on with the tests.
            try {
                QDir().mkpath(dataDirectory());
                // The threads this process asks the system's drives through are not forked:
                // the child asks them afresh.
                std::optional<platform::LinuxVolumes> systemDrives;
                if (m_seesSystemDrives)
                    systemDrives.emplace();
                StatementWriter writer(folder + QStringLiteral("/Statement.csv"),
                                       history::SilentDevices::silenceLimit,
                                       history::InFlightNotes(dataDirectory()),
                                       systemDrives ? *systemDrives : drives());
                for (int row = 0; row < 20'000; ++row)
                    writer.append({QStringLiteral("photo.jpg")});
                [[maybe_unused]] const ssize_t written = ::write(ready[1], "!", 1);
                for (;;)
                    ::pause();
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(ready[1]);
        char written = 0;
        EXPECT_EQ(::read(ready[0], &written, 1), 1) << "the statement didn't start";
        ::close(ready[0]);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    // The one note in the history's folder; empty when there is not exactly one.
    QString onlyNote() const
    {
        const QDir notes(dataDirectory() + '/' + history::InFlightNotes::folderName());
        const QStringList names = notes.entryList({QStringLiteral("*.note")}, QDir::Files);
        return names.size() == 1 ? notes.filePath(names.front()) : QString();
    }

    // The hidden file of the one statement ended by force in the folder.
    static QString hiddenFile(const QString &folder)
    {
        const QStringList names = hiddenFiles(folder);
        return names.size() == 1 ? folder + '/' + names.front() : QString();
    }

    static QStringList hiddenFiles(const QString &folder)
    {
        return QDir(folder).entryList({QStringLiteral(".Statement.csv.*.partial")},
                                      QDir::Files | QDir::Hidden);
    }

    // What the launch does with the leftovers of earlier processes.
    void removeLeftovers() const
    {
        history::InFlightNotes(dataDirectory()).removeLeftovers(drives());
    }

};

TEST_F(StatementLeftoverTest, TheNextLaunchRemovesTheHiddenFileAndItsCheckRecordsNothing)
{
    ASSERT_NO_FATAL_FAILURE(trackDocuments());
    ASSERT_NO_FATAL_FAILURE(statementEndedByForce(documents()));
    ASSERT_EQ(hiddenFiles(documents()).size(), 1);

    std::unique_ptr<AppModel> relaunched = launchedModel();
    ASSERT_TRUE(waitUntil([&] { return hiddenFiles(documents()).isEmpty(); }));
    await(relaunched->runChecks());
    ASSERT_TRUE(relaunched->lastRun().has_value());
    ASSERT_EQ(relaunched->lastRun()->committed.size(), 1u);
    EXPECT_EQ(relaunched->lastRun()->committed.front().totals, history::ChangeTotals{});
    EXPECT_TRUE(history::InFlightNotes(dataDirectory()).notedPaths().empty());
}

TEST_F(StatementLeftoverTest, ALeftoverIsLeftOutOfChecksUntilItsFolderIsBackToRemoveIt)
{
    const QString reports = documents() + QStringLiteral("/Reports");
    ASSERT_TRUE(QDir().mkpath(reports));
    ASSERT_NO_FATAL_FAILURE(trackDocuments());
    ASSERT_NO_FATAL_FAILURE(statementEndedByForce(reports));
    ASSERT_EQ(hiddenFiles(reports).size(), 1);
    EXPECT_EQ(checkWithoutALaunch(), history::ChangeTotals{});
    // Removed by the check that met it.
    EXPECT_TRUE(hiddenFiles(reports).isEmpty());

    ASSERT_NO_FATAL_FAILURE(statementEndedByForce(reports));
    const QStringList left = hiddenFiles(reports);
    ASSERT_EQ(left.size(), 1);

    // Another folder at its path, as the empty mount point of a drive that is away.
    const QString away = m_folder.filePath("Reports away");
    ASSERT_TRUE(QDir().rename(reports, away));
    ASSERT_TRUE(QDir().mkpath(reports));
    removeLeftovers();
    ASSERT_EQ(hiddenFiles(away), left);
    ASSERT_TRUE(QDir(reports).removeRecursively());
    ASSERT_TRUE(QDir().rename(away, reports));
    EXPECT_EQ(checkWithoutALaunch(), history::ChangeTotals{});

    removeLeftovers();
    EXPECT_TRUE(hiddenFiles(reports).isEmpty());
    EXPECT_TRUE(history::InFlightNotes(dataDirectory()).notedPaths().empty());
}

TEST_F(StatementLeftoverTest, ANoteCutShortNotesNothingInEitherFormat)
{
    ASSERT_TRUE(QDir().mkpath(documents()));
    ASSERT_NO_FATAL_FAILURE(statementEndedByForce(documents()));
    const QString noteFile = onlyNote();
    ASSERT_FALSE(noteFile.isEmpty());
    const QByteArray hidden = QFile::encodeName(hiddenFile(documents()));
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(documents()).constData(), &folder), 0);
    // As the earlier version wrote its notes: the folder's inode, then the file's path.
    const QByteArray earlierNote = QByteArray::number(folder.st_ino) + '\n' + hidden;
    const history::InFlightNotes notes(dataDirectory());
    for (const QByteArray &whole : {contents(noteFile), earlierNote}) {
        // Cut anywhere, even right after the folder's path: no folder is left out for good.
        for (qsizetype length = 0; length < whole.size(); ++length) {
            ASSERT_TRUE(writeFile(noteFile, whole.first(length)));
            EXPECT_TRUE(notes.leftovers().empty()) << whole.first(length).toStdString();
        }
        ASSERT_TRUE(writeFile(noteFile, whole));
        const std::vector<history::LeftoverFile> taken = notes.leftovers();
        ASSERT_EQ(taken.size(), 1u) << whole.toStdString();
        EXPECT_EQ(taken.front().noted.path(), hidden);
    }

    ASSERT_TRUE(writeFile(noteFile, earlierNote.chopped(1)));
    notes.removeLeftovers(drives());
    EXPECT_FALSE(QFile::exists(noteFile));
    EXPECT_EQ(hiddenFiles(documents()).size(), 1);
}

TEST_F(StatementLeftoverTest, TheLaunchRemovesOnlyItsOwnFileInTheVeryFolderNoted)
{
    const QByteArray usersBytes("the user's own");
    const struct {
        const char *what;
        // Puts another folder at the noted one's path, holding `name`, and answers where
        // that file really is.
        std::function<QString(const QString &path, const QString &name)> replaceFolder;
    } cases[] = {
        {"a new folder with the user's file at the noted path",
         [](const QString &path, const QString &name) {
             EXPECT_TRUE(QDir().mkpath(path));
             return path + '/' + name;
         }},
        {"a link to another folder holding a file of that name",
         [](const QString &path, const QString &name) {
             const QString other = path + QStringLiteral(" linked");
             EXPECT_TRUE(QDir().mkpath(other));
             EXPECT_TRUE(QFile::link(other, path));
             return other + '/' + name;
         }},
    };
    for (const auto &replaced : cases) {
        SCOPED_TRACE(replaced.what);
        const QString reports = documents() + '/' + QString::fromUtf8(replaced.what);
        ASSERT_TRUE(QDir().mkpath(reports));
        ASSERT_NO_FATAL_FAILURE(statementEndedByForce(reports));
        const QString name = hiddenFiles(reports).value(0);
        ASSERT_FALSE(name.isEmpty());
        const QString moved = reports + QStringLiteral(" moved");
        ASSERT_TRUE(QDir().rename(reports, moved));
        const QString usersFile = replaced.replaceFolder(reports, name);
        ASSERT_TRUE(writeFile(usersFile, usersBytes));

        removeLeftovers();
        EXPECT_EQ(contents(usersFile), usersBytes);
        EXPECT_EQ(hiddenFiles(moved), QStringList{name});
    }
}

// ext4 gives a deleted folder's inode number to the next folder made: its birth time tells it
// from the folder noted.
TEST_F(StatementLeftoverTest, TheLaunchLeavesAloneANewFolderUnderTheNotedFoldersInodeNumber)
{
    QTemporaryDir drivesFolder;
    checking::LoopDrive drive(QFileInfo(drivesFolder.path()).canonicalFilePath());
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const QString reports = drive.mountPoint + QStringLiteral("/Reports");
    ASSERT_TRUE(QDir().mkpath(reports));
    ASSERT_NO_FATAL_FAILURE(statementEndedByForce(reports));
    const QString name = hiddenFiles(reports).value(0);
    ASSERT_FALSE(name.isEmpty());
    struct stat noted {};
    ASSERT_EQ(::stat(QFile::encodeName(reports).constData(), &noted), 0);
    ASSERT_TRUE(QDir(reports).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(reports));
    struct stat made {};
    ASSERT_EQ(::stat(QFile::encodeName(reports).constData(), &made), 0);
    if (made.st_ino != noted.st_ino)
        GTEST_SKIP() << "this ext4 gave the new folder another inode number";
    ASSERT_TRUE(writeFile(reports + '/' + name, "the user's own"));

    removeLeftovers();
    EXPECT_EQ(contents(reports + '/' + name), "the user's own");
}

TEST_F(StatementLeftoverTest, ALeftoverWhoseFolderIsRenamedIsLeftOutAndRemovedWhereItIsNow)
{
    ASSERT_TRUE(QDir().mkpath(documents() + QStringLiteral("/Reports")));
    ASSERT_NO_FATAL_FAILURE(trackDocuments());
    const QString renamedDocuments = m_folder.filePath("Documents renamed");
    const struct {
        const char *what;
        QString written;
        QString renamedTo;
        bool locationFollows;
    } cases[] = {
        {"a folder inside the location", documents() + QStringLiteral("/Reports"),
         documents() + QStringLiteral("/Archive"), false},
        {"the location's own folder, which the location follows", documents(),
         renamedDocuments, true},
    };
    for (const auto &renamed : cases) {
        SCOPED_TRACE(renamed.what);
        ASSERT_NO_FATAL_FAILURE(statementEndedByForce(renamed.written));
        ASSERT_EQ(hiddenFiles(renamed.written).size(), 1);
        ASSERT_TRUE(QDir().rename(renamed.written, renamed.renamedTo));
        if (renamed.locationFollows) {
            seed([&](history::SQLiteConnection &connection) {
                connection.run(QStringLiteral("UPDATE locations SET path = ?, scan_path = ?"),
                               {renamedDocuments, renamedDocuments});
            });
        }
        removeLeftovers();
        ASSERT_EQ(hiddenFiles(renamed.renamedTo).size(), 1);

        EXPECT_EQ(checkWithoutALaunch(), history::ChangeTotals{});
        EXPECT_TRUE(hiddenFiles(renamed.renamedTo).isEmpty());
        EXPECT_TRUE(history::InFlightNotes(dataDirectory()).leftovers().empty());
    }
}

// A USB disk gets the next free device number each time it comes back: a leftover on it is
// known by the disk's volume identity, whatever number it has now.
TEST_F(StatementLeftoverTest, ALeftoverIsRemovedFromItsDriveBackOnAnotherDeviceNumber)
{
    QTemporaryDir drivesFolder;
    checking::LoopDrive drive(QFileInfo(drivesFolder.path()).canonicalFilePath());
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const QString photos = trackOnDrive(drive.mountPoint + QStringLiteral("/Photos"));
    const QString reports = photos + QStringLiteral("/Reports");
    const QString archive = photos + QStringLiteral("/Archive");
    ASSERT_TRUE(QDir().mkpath(reports));
    const auto deviceNumber = [&] {
        struct stat status {};
        EXPECT_EQ(::stat(QFile::encodeName(drive.mountPoint).constData(), &status), 0);
        return status.st_dev;
    };
    const history::InFlightNotes notes(dataDirectory());

    // Away at the launch; back, its folder renamed since: the first check leaves it out and
    // removes it.
    ASSERT_NO_FATAL_FAILURE(statementEndedByForce(reports));
    const dev_t noted = deviceNumber();
    ASSERT_TRUE(drive.unmount());
    removeLeftovers();
    ASSERT_TRUE(drive.mount());
    ASSERT_NE(deviceNumber(), noted);
    ASSERT_TRUE(QDir().rename(reports, archive));
    ASSERT_EQ(hiddenFiles(archive).size(), 1);
    EXPECT_EQ(checkWithoutALaunch(), history::ChangeTotals{});
    EXPECT_TRUE(hiddenFiles(archive).isEmpty());
    EXPECT_TRUE(notes.notedPaths().empty());

    // Back before the launch: the launch removes it.
    ASSERT_NO_FATAL_FAILURE(statementEndedByForce(archive));
    ASSERT_TRUE(drive.unmount() && drive.mount());
    removeLeftovers();
    EXPECT_TRUE(hiddenFiles(archive).isEmpty());
    EXPECT_TRUE(notes.notedPaths().empty());
    ASSERT_TRUE(QDir().rename(archive, reports));
    EXPECT_EQ(checkWithoutALaunch(), history::ChangeTotals{});
}

// ntfs-3g hands a folder another handle at each mount and exFAT numbers folders anew, each in
// the order they are looked up: on such a drive the folder at the noted place is the noted
// one, wherever the drive is back.
TEST_F(StatementLeftoverTest, ALeftoverIsRemovedFromADriveWithoutLastingFolderIdentities)
{
    m_seesSystemDrives = true;
    for (const char *fileSystem : {"ntfs", "exfat"}) {
        SCOPED_TRACE(fileSystem);
        QTemporaryDir drivesFolder;
        const QString folder = QFileInfo(drivesFolder.path()).canonicalFilePath();
        checking::LoopDrive drive(folder, {.fileSystem = QString::fromLatin1(fileSystem)});
        if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        // Back at its own path, then at another one as a desktop mounts it when that is taken.
        for (const QString &backAt : {drive.mountPoint, folder + QStringLiteral("/LABEL1")}) {
            SCOPED_TRACE(backAt.toStdString());
            // Looked up first at this mount, the other folders take the first numbers.
            for (const char *name : {"Music", "Videos", "Photos/Reports"})
                ASSERT_TRUE(QDir().mkpath(drive.mountPoint + '/' + name));
            ASSERT_NO_FATAL_FAILURE(
                statementEndedByForce(drive.mountPoint + QStringLiteral("/Photos/Reports")));
            ASSERT_TRUE(drive.unmount() && drive.mountAt(backAt));
            const QString reportsNow = backAt + QStringLiteral("/Photos/Reports");
            ASSERT_EQ(hiddenFiles(reportsNow).size(), 1);

            removeLeftovers();
            EXPECT_TRUE(hiddenFiles(reportsNow).isEmpty());
            EXPECT_TRUE(history::InFlightNotes(dataDirectory()).notedPaths().empty());
            ASSERT_TRUE(drive.unmount() && drive.mount());
        }
    }
}

TEST_F(StatementLeftoverTest, AnExportNotesItsHiddenFileWhileWritingAndClearsTheNoteAfter)
{
    ASSERT_TRUE(QDir().mkpath(documents()));
    StatementRun::Request request;
    request.destination = documents() + QStringLiteral("/Statement.csv");
    request.recordIn = std::make_shared<history::HistoryStore>(dataDirectory());
    const history::InFlightNotes notes(dataDirectory());
    std::vector<QByteArray> notedWhileWriting;
    StatementRun::write(
        request,
        [&](const history::HistoryStore::ChangeVisitor &) {
            notedWhileWriting = notes.notedPaths();
        },
        history::CancellationFlag());
    ASSERT_EQ(notedWhileWriting.size(), 1u);
    EXPECT_TRUE(QFile::decodeName(notedWhileWriting.front())
                    .startsWith(documents() + QStringLiteral("/.Statement.csv.")));
    EXPECT_TRUE(hiddenFiles(documents()).isEmpty());
    EXPECT_TRUE(notes.notedPaths().empty());
}

} // namespace
} // namespace tallyro::app
