#include "../checking/HungVolumes.h"
#include "../history/QueueBlock.h"
#include "LifecycleFixture.h"
#include "TestFiles.h"

#include "app/QuitController.h"
#include "platform/Bookmark.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <chrono>
#include <csignal>

namespace tallyro::app {
namespace {

using testing::waitUntil;
using testing::writeFile;

class TerminationTest : public LifecycleFixture {
protected:
    // A checked folder whose bookmark is stored, so that a check writes nothing before it
    // starts walking.
    std::unique_ptr<AppModel> trackingModel()
    {
        history::LocationRecord record = folderRecord(QStringLiteral("Documents"));
        EXPECT_TRUE(QDir().mkpath(record.path));
        EXPECT_TRUE(writeFile(record.path + QStringLiteral("/notes.txt"), QByteArray(1000, 'x')));
        record.bookmark = platform::Bookmark::make(record.path);
        seed([&](history::SQLiteConnection &connection) { insert(connection, record, true); });
        std::unique_ptr<AppModel> model = makeModel();
        await(model->launch());
        EXPECT_EQ(model->mode(), AppMode::tracking());
        return model;
    }

    // Starts the checks without waiting for them: held behind a blocked writer, a check stays
    // going. `ended` is set once the run is over; the caller keeps the run alive until then.
    static QCoro::Task<> startChecks(AppModel &model, bool &ended)
    {
        return [](AppModel &model, bool &ended) -> QCoro::Task<> {
            QCoro::Task<> checks = model.runChecks();
            co_await checks;
            ended = true;
        }(model, ended);
    }

    qint64 writeAheadLogSize() const
    {
        return QFileInfo(QDir(dataDirectory()).filePath(
                             history::HistoryStore::databaseFileName() + QStringLiteral("-wal")))
            .size();
    }
};

TEST_F(TerminationTest, QuittingStopsTheRunningCheckThenCheckpoints)
{
    std::unique_ptr<AppModel> model = trackingModel();
    // The check cannot walk while the writer is held: it is still going when the quit comes,
    // and stays so until the quit has reached the coordinator.
    history::QueueBlock block(model->store()->writer());
    bool runEnded = false;
    const QCoro::Task<> run = startChecks(*model, runEnded);
    ASSERT_TRUE(waitUntil([&] { return model->checking().has_value(); }));
    QCoro::Task<> terminating = model->prepareForTermination();
    testing::settleCoordinator(*model);
    block.release();

    await(std::move(terminating));

    EXPECT_TRUE(model->isShuttingDown());
    ASSERT_TRUE(model->lastRun().has_value());
    EXPECT_TRUE(model->lastRun()->cancelled);
    EXPECT_TRUE(model->lastRun()->committed.empty());
    // Truncated by the checkpoint, after the check's own writes: nothing wrote after it.
    EXPECT_EQ(writeAheadLogSize(), 0);
    ASSERT_TRUE(waitUntil([&] { return runEnded; }));
    model.reset();

    history::HistoryStore reopened(dataDirectory());
    const std::vector<history::LocationRecord> records = reopened.locations().result();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records.front().removedAt);
}

TEST_F(TerminationTest, ASecondQuitRequestQuitsAtOnce)
{
    std::unique_ptr<AppModel> model = trackingModel();
    int quits = 0;
    QuitController quit(*model, [&] { ++quits; });
    quit.requestQuit();
    EXPECT_TRUE(quit.isWindingDown());
    EXPECT_TRUE(model->isShuttingDown());
    EXPECT_FALSE(quit.isRequestedAgain());
    quit.requestQuit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(quit.isRequestedAgain()) << "the process must not wait for a statement's file";

    // The wind-down stops the checks on the coordinator and then checkpoints on the writer:
    // once both have settled it has ended, and its end must not quit again.
    testing::settleCoordinator(*model);
    testing::settle(model->store()->writer());
    EXPECT_EQ(quits, 1);
}

TEST_F(TerminationTest, SigtermWindsDownAndThenQuits)
{
    std::unique_ptr<AppModel> model = trackingModel();
    int quits = 0;
    QuitController quit(*model, [&] { ++quits; });
    quit.watchSystemRequests();
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(waitUntil([&] { return quits == 1; }));
    EXPECT_TRUE(model->isShuttingDown());
    EXPECT_EQ(writeAheadLogSize(), 0);
}

TEST_F(TerminationTest, QuittingEndsAtTheTimeLimitWhileTheCheckIsStuck)
{
    std::unique_ptr<AppModel> model = trackingModel();
    // As a walk stuck in a file system that stopped answering: the check can't see that it
    // was cancelled, and the checkpoint waits behind it.
    history::QueueBlock stuck(model->store()->writer());
    bool runEnded = false;
    const QCoro::Task<> run = startChecks(*model, runEnded);
    ASSERT_TRUE(waitUntil([&] { return model->checking().has_value(); }));
    int quits = 0;
    QuitController quit(*model, [&] { ++quits; }, nullptr, std::chrono::milliseconds(300));

    const auto start = std::chrono::steady_clock::now();
    quit.requestQuit();
    ASSERT_TRUE(waitUntil([&] { return quits == 1; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(quit.isWindDownPending()) << "the process must not wait for the model";

    // Once free again the wind-down ends without quitting a second time.
    stuck.release();
    ASSERT_TRUE(waitUntil([&] { return !quit.isWindDownPending() && runEnded; }));
    EXPECT_EQ(quits, 1);
    ASSERT_TRUE(model->lastRun().has_value());
    EXPECT_TRUE(model->lastRun()->committed.empty()) << "nothing half-written";
}

TEST_F(TerminationTest, ChecksAndQuitsPromptlyWhileAnotherDriveHangs)
{
    const checking::HungVolumes hung;
    history::LocationRecord documents = folderRecord(QStringLiteral("Documents"));
    documents.volumeID = QStringLiteral("root-uuid");
    ASSERT_TRUE(QDir().mkpath(documents.path));
    history::LocationRecord photos = folderRecord(QStringLiteral("Photos"));
    photos.path = photos.scanPath = QStringLiteral("/mnt/phone/DCIM");
    photos.volumeID = checking::HungVolumes::phoneID();
    seed([&](history::SQLiteConnection &connection) {
        insert(connection, photos, true);
        insert(connection, documents, true);
    });
    std::unique_ptr<AppModel> model = makeModel();
    model->setVolumes(hung.volumes());
    await(model->launch());
    await(model->runChecks());
    ASSERT_TRUE(model->lastRun().has_value());
    ASSERT_EQ(model->lastRun()->committed.size(), 1u);
    EXPECT_EQ(model->lastRun()->committed.front().locationID, documents.id);
    EXPECT_EQ(model->lastRun()->failures.at(photos.id),
              QStringLiteral("The drive “phone” isn't answering."));

    int quits = 0;
    QuitController quit(*model, [&] { ++quits; });
    const auto start = std::chrono::steady_clock::now();
    quit.requestQuit();
    ASSERT_TRUE(waitUntil([&] { return quits == 1; }));
    EXPECT_FALSE(quit.isWindDownPending());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(TerminationTest, QuittingWithoutAHistoryHasNothingToStop)
{
    AppModel model(nullptr, m_defaults, LaunchOptions::fallback());
    model.setSystemEvents(std::make_unique<SystemEvents>());
    await(model.launch());
    await(model.prepareForTermination());
    EXPECT_TRUE(model.isShuttingDown());
    model.handleWake();
    EXPECT_FALSE(model.hasScheduler());
}

} // namespace
} // namespace tallyro::app
