#include "LifecycleFixture.h"

#include "app/QuitController.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <csignal>

namespace tallyro::app {
namespace {

constexpr int waitMilliseconds = 60'000;

class TerminationTest : public LifecycleFixture {
protected:
    // A tracked folder of many small files, so that its check takes a while.
    std::unique_ptr<AppModel> trackingModelWithBigFolder()
    {
        const history::LocationRecord record = folderRecord(QStringLiteral("Big"));
        for (int folder = 0; folder < 40; ++folder) {
            const QString path = QStringLiteral("%1/%2").arg(record.path).arg(folder);
            EXPECT_TRUE(QDir().mkpath(path));
            for (int file = 0; file < 500; ++file) {
                QFile content(QStringLiteral("%1/%2.txt").arg(path).arg(file));
                EXPECT_TRUE(content.open(QIODevice::WriteOnly));
                content.write(QByteArray(file, 'x'));
            }
        }
        seed([&](history::SQLiteConnection &connection) { insert(connection, record, true); });
        std::unique_ptr<AppModel> model = makeModel();
        await(model->launch());
        EXPECT_EQ(model->mode(), AppMode::tracking());
        return model;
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
    std::unique_ptr<AppModel> model = trackingModelWithBigFolder();
    bool runEnded = false;
    auto run = [](AppModel &model, bool &ended) -> QCoro::Task<> {
        QCoro::Task<> checks = model.runChecks();
        co_await checks;
        ended = true;
    }(*model, runEnded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->checking().has_value(); }, waitMilliseconds));

    await(model->prepareForTermination());

    EXPECT_TRUE(model->isShuttingDown());
    // Truncated by the checkpoint, after the check's own writes: nothing wrote after it.
    EXPECT_EQ(writeAheadLogSize(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runEnded; }, waitMilliseconds));
    model.reset();

    history::HistoryStore reopened(dataDirectory());
    const std::vector<history::LocationRecord> records = reopened.locations().result();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records.front().removedAt);
}

TEST_F(TerminationTest, ASecondQuitRequestQuitsAtOnce)
{
    std::unique_ptr<AppModel> model = trackingModelWithBigFolder();
    int quits = 0;
    QuitController quit(*model, [&] { ++quits; });
    quit.requestQuit();
    EXPECT_TRUE(quit.isWindingDown());
    EXPECT_TRUE(model->isShuttingDown());
    quit.requestQuit();
    EXPECT_EQ(quits, 1);
    QTest::qWait(0);
    EXPECT_EQ(quits, 1);
}

TEST_F(TerminationTest, SigtermWindsDownAndThenQuits)
{
    std::unique_ptr<AppModel> model = trackingModelWithBigFolder();
    int quits = 0;
    QuitController quit(*model, [&] { ++quits; });
    quit.watchSystemRequests();
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quits == 1; }, waitMilliseconds));
    EXPECT_TRUE(model->isShuttingDown());
    EXPECT_EQ(writeAheadLogSize(), 0);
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
