// A statement whose process ends by force while it is written into a tracked folder: its
// hidden file is never recorded, and the next launch removes it.
#include "../checking/Awaited.h"
#include "LifecycleFixture.h"
#include "TestFiles.h"

#include "app/StatementRun.h"
#include "app/StatementWriter.h"
#include "checking/ScanCoordinator.h"
#include "history/InFlightNotes.h"

#include <QDir>
#include <QFile>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace tallyro::app {
namespace {

using testing::waitUntil;
using testing::writeFile;

class StatementLeftoverTest : public LifecycleFixture {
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
            StatementWriter writer(folder + QStringLiteral("/Statement.csv"),
                                   history::SilentDevices::silenceLimit,
                                   history::InFlightNotes(dataDirectory()));
            for (int row = 0; row < 20'000; ++row)
                writer.append({QStringLiteral("photo.jpg")});
            [[maybe_unused]] const ssize_t written = ::write(ready[1], "!", 1);
            for (;;)
                ::pause();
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

    static QStringList hiddenFiles(const QString &folder)
    {
        return QDir(folder).entryList({QStringLiteral(".Statement.csv.*.partial")},
                                      QDir::Files | QDir::Hidden);
    }

    // What the one location's check recorded, checked by a coordinator of its own: no launch
    // removes anything first.
    history::ChangeTotals checkWithoutALaunch() const
    {
        auto store = std::make_shared<history::HistoryStore>(dataDirectory());
        checking::ScanCoordinator coordinator(
            store, dataDirectory(), [](const checking::CoordinatorEvent &) {}, m_volumes);
        const checking::CheckRunSummary summary = checking::awaited(coordinator.run(true));
        EXPECT_EQ(summary.committed.size(), 1u);
        return summary.committed.empty() ? history::ChangeTotals{}
                                         : summary.committed.front().totals;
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
    const QStringList left = hiddenFiles(reports);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(checkWithoutALaunch(), history::ChangeTotals{});

    // Another folder at its path, as the empty mount point of a drive that is away.
    const QString away = m_folder.filePath("Reports away");
    ASSERT_TRUE(QDir().rename(reports, away));
    ASSERT_TRUE(QDir().mkpath(reports));
    history::InFlightNotes(dataDirectory()).removeLeftovers();
    ASSERT_EQ(hiddenFiles(away), left);
    ASSERT_TRUE(QDir(reports).removeRecursively());
    ASSERT_TRUE(QDir().rename(away, reports));
    EXPECT_EQ(checkWithoutALaunch(), history::ChangeTotals{});

    history::InFlightNotes(dataDirectory()).removeLeftovers();
    EXPECT_TRUE(hiddenFiles(reports).isEmpty());
    EXPECT_TRUE(history::InFlightNotes(dataDirectory()).notedPaths().empty());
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
