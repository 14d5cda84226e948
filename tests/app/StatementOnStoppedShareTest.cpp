// A statement written to a share that stops answering while the statement is written.
#include "FuseShare.h"
#include "LifecycleFixture.h"
#include "TestFiles.h"

#include "app/ExportTexts.h"
#include "app/StatementFileError.h"
#include "app/StatementRun.h"
#include "history/SQLiteStatement.h"

#include <QFuture>

#include <cerrno>

namespace tallyro::app {
namespace {

class StatementOnStoppedShareTest : public LifecycleFixture {};

// The export is held at its first write on the mounted share; while it waits, a check must still
// commit and the pages still refresh, then the export fails once the share is silent past
// silenceLimit, and its hidden partial file goes only after the share answers again.
TEST_F(StatementOnStoppedShareTest, ChecksGoOnAndTheExportFailsLeavingNothingOnTheShare)
{
    const history::LocationRecord music = folderRecord(QStringLiteral("Music"));
    ASSERT_TRUE(QDir().mkdir(music.path));
    // One tracked location is seeded before the model is made, so launch finds it and the mode is
    // tracking.
    seed([&](history::SQLiteConnection &connection) { insert(connection, music, true); });
    const std::unique_ptr<AppModel> model = makeModel();
    await(model->launch());
    ASSERT_EQ(model->mode(), AppMode::tracking());

    QTemporaryDir shareFolder;
    FuseShare share(shareFolder.filePath(QStringLiteral("share")));
    // mount returns a reason when it can't mount, and the test is skipped rather than failed.
    if (const QString refused = share.mount(); !refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    // Armed before fromStore is called, so the first write the export makes is the one held.
    share.stopAtNext(FuseShare::Stop::atWrite);
    StatementRun::Request request;
    request.plan.days = {model->history().today, model->history().today};
    request.destination = share.mountPoint + QStringLiteral("/statement.csv");
    // Far more than an answering share needs, far less than the real limit.
    request.silenceLimit = std::chrono::seconds(5);
    // fromStore runs on its own and its future carries the number of rows written; the new
    // cancellation flag is never raised here.
    QFuture<std::int64_t> written = StatementRun::fromStore(
        *model->store(), request, std::make_shared<history::CancellationFlag>());
    // The checks below only prove something once the writer is really blocked inside the share.
    ASSERT_TRUE(testing::waitUntil([&] { return share.isHolding(); }));

    // While the share holds the write, a check is committed and the pages read.
    ASSERT_TRUE(testing::writeFile(music.path + QStringLiteral("/song.flac"), "la"));
    ASSERT_TRUE(testing::finish(model->runChecks()));
    ASSERT_TRUE(model->lastRun());
    // One committed result, for Music: the stalled export does not block the check from
    // committing.
    ASSERT_EQ(model->lastRun()->committed.size(), 1u);
    EXPECT_EQ(model->lastRun()->committed.front().locationID, music.id);
    ASSERT_TRUE(testing::finish(model->refresh()));
    EXPECT_EQ(model->selectedDayChanges().size(), 1u);

    ASSERT_TRUE(testing::waitUntilFinished(written));
    try {
        // waitForFinished rethrows the exception the run stored, so reaching the next line means
        // the statement was saved.
        written.waitForFinished();
        ADD_FAILURE() << "the statement was saved";
    } catch (const StatementFileError &error) {
        // ETIMEDOUT is what the run reports for a share silent past the 5 s limit.
        EXPECT_EQ(error.errorNumber(), ETIMEDOUT);
        // failureText turns the current exception into a sentence naming the folder by its last
        // component, "share".
        EXPECT_EQ(ExportTexts::failureText(std::current_exception()),
                  "The statement couldn't be saved. The folder \u201cshare\u201d isn't "
                  "answering.");
    }
    ASSERT_TRUE(share.isHolding());
    // The held write keeps the hidden file in place, so it is the one name the share lists.
    ASSERT_EQ(share.names().size(), 1) << "the hidden file, until the share answers";

    share.answerAgain();
    // Once answered, the hidden file is removed and the share is empty; on failure the names left
    // are printed.
    EXPECT_TRUE(testing::waitUntil([&] { return share.names().isEmpty(); }))
        << share.names().join(u' ').toStdString();
}

// The statement is recorded with the time it landed, however long after the export started
// the move was answered.
TEST_F(StatementOnStoppedShareTest, AMoveAnsweredAfterTheLimitIsSavedAndRecordedAsItLands)
{
    QTemporaryDir folder;
    const auto store = std::make_shared<history::HistoryStore>(folder.filePath("data"));
    FuseShare share(folder.filePath("share"));
    if (const QString refused = share.mount(); !refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    StatementRun::Request request;
    // A fresh store has no rows for this day, so the statement is the header alone and the run
    // returns 0.
    request.plan.days = {{2025, 3, 7}, {2025, 3, 7}};
    request.destination = share.mountPoint + QStringLiteral("/statement.csv");
    // An older file at the destination makes the held move a replacement.
    ASSERT_TRUE(testing::writeFile(request.destination, "an older statement"));
    request.silenceLimit = std::chrono::milliseconds(200);
    request.recordIn = store;
    // Holds the rename that moves the finished hidden file onto the destination.
    share.stopAtNext(FuseShare::Stop::atRename);
    QFuture<std::int64_t> written = StatementRun::fromStore(
        *store, request, std::make_shared<history::CancellationFlag>());
    ASSERT_TRUE(testing::waitUntil([&] { return share.isHolding(); }));

    // 5 × 200 ms = 1000 ms, five times the limit, yet the export must still wait: once the rename
    // is issued, the silence limit no longer ends it.
    QTest::qWait(int(5 * request.silenceLimit.count()));
    EXPECT_FALSE(written.isFinished()) << "once asked, the move's answer decides";
    // answered and finished bracket the moment the file lands.
    const QDateTime answered = QDateTime::currentDateTimeUtc();
    share.answerAgain();
    ASSERT_TRUE(testing::waitUntilFinished(written));
    const QDateTime finished = QDateTime::currentDateTimeUtc();
    // result() rethrows any failure, so EXPECT_NO_THROW also checks the export succeeded.
    EXPECT_NO_THROW(EXPECT_EQ(written.result(), 0));
    // Only statement.csv remains: the older file was replaced and no hidden file is left.
    EXPECT_EQ(share.names(), QStringList{QStringLiteral("statement.csv")});
    const std::vector<history::ExportedFile> recorded =
        store->reader().performAndWait(&history::HistoryStore::exportedFiles);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded.front().path, request.destination);
    const QDateTime recordedAt =
        store->reader().performAndWait([](history::SQLiteConnection &connection) {
            // The raw exported_at column is read, not the store's accessor, so the stored instant
            // itself is compared; bind({}) passes no parameters.
            history::SQLiteStatement row =
                connection.prepare(QStringLiteral("SELECT exported_at FROM exported_files"));
            row.bind({});
            EXPECT_TRUE(row.step());
            return row.instant(0);
        });
    // The recorded time falls between the answer and the finish, over a second after the export
    // started.
    EXPECT_TRUE(answered <= recordedAt && recordedAt <= finished)
        << "answered " << answered.toString(Qt::ISODateWithMs).toStdString() << ", recorded "
        << recordedAt.toString(Qt::ISODateWithMs).toStdString();
}

} // namespace
} // namespace tallyro::app
