// Checks of a folder while a statement is written into it, through the real writer: neither
// its hidden file nor the statement it becomes is ever recorded, whenever the walk meets them.
#include "../checking/Awaited.h"
#include "../checking/FakeVolumes.h"
#include "../checking/LocationRecords.h"

#include "app/StatementRun.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>

#include <functional>
#include <future>
#include <memory>
#include <ostream>

namespace tallyro::app {
namespace {

using checking::awaited;

// Where the statement's export stands when a check walks its folder.
enum class Moment {
    // Its rows are being written: the hidden file is there throughout the walk.
    writing,
    // Its last rows are written and it is moved into place while the walk goes on.
    movedIntoPlaceDuringTheWalk,
    // In place, not yet recorded as exported.
    inPlaceNotYetRecorded,
};

struct Case {
    Moment moment;
    // The statement is saved through a link to the folder, as a chooser may name it.
    bool throughALink = false;
};

void PrintTo(const Case &testCase, std::ostream *out)
{
    static const char *const moments[] = {"writing", "moved into place during the walk",
                                          "in place, not yet recorded"};
    *out << moments[static_cast<int>(testCase.moment)]
         << (testCase.throughALink ? ", through a link" : "");
}

// A real export that pauses where the test wants: once its hidden file holds some blocks of
// rows, and once the statement is in place, before it is recorded.
class PausedStatement {
public:
    // Enough for several blocks on disk.
    static constexpr int rowsBeforePause = 5000;

    // `volumes`: the drives the checks see, which tell the statement's drive.
    PausedStatement(const QString &destination, std::shared_ptr<history::HistoryStore> store,
                    const platform::Volumes &volumes)
    {
        StatementRun::Request request;
        request.destination = destination;
        request.recordIn = std::move(store);
        request.volumes = volumes.held();
        // Read once the statement is in place, just before it is recorded.
        request.clock = [this] {
            m_inPlace.release();
            m_recordingMayStart.acquire();
            return QDateTime::currentDateTimeUtc();
        };
        m_written = std::async(std::launch::async, [this, request = std::move(request)] {
            return StatementRun::write(
                request,
                [this](const history::HistoryStore::ChangeVisitor &visit) {
                    for (int id = 0; id < rowsBeforePause; ++id)
                        visit(row(id));
                    m_writing.release();
                    m_rowsMayEnd.acquire();
                },
                m_cancellation);
        });
        m_writing.acquire();
    }

    // An export not finished by the test still ends before its pauses go.
    ~PausedStatement() { letItEnd(); }
    PausedStatement(const PausedStatement &) = delete;
    PausedStatement &operator=(const PausedStatement &) = delete;

    void letRowsEnd() { m_rowsMayEnd.release(); }
    void waitUntilInPlace() { m_inPlace.acquire(); }

    // Lets the export go to its end and waits for it; the rows it wrote.
    std::int64_t finish()
    {
        letItEnd();
        return m_written.get();
    }

private:
    void letItEnd()
    {
        letRowsEnd();
        m_recordingMayStart.release();
    }

    static history::FileChange row(std::int64_t id)
    {
        history::FileChange change;
        change.id = id;
        change.name = QStringLiteral("photo.jpg");
        change.byteDelta = 4096;
        change.day = history::LocalDay{2025, 3, 7};
        return change;
    }

    const history::CancellationFlag m_cancellation;
    QSemaphore m_writing;
    QSemaphore m_rowsMayEnd;
    QSemaphore m_inPlace;
    QSemaphore m_recordingMayStart;
    std::future<std::int64_t> m_written;
};

class StatementDuringCheckTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_volumes.volumes.push_back(
            checking::diskVolume(QStringLiteral("/"), QStringLiteral("test-volume"), {}));
        m_store = std::make_shared<history::HistoryStore>(m_folder.filePath("data"));
        m_coordinator = std::make_unique<checking::ScanCoordinator>(
            m_store, m_folder.filePath("data"),
            [this](const checking::CoordinatorEvent &event) {
                if (std::holds_alternative<checking::CoordinatorEvent::Progress>(event.value)
                    && duringTheWalk)
                    std::exchange(duringTheWalk, nullptr)();
            },
            m_volumes);
    }

    void TearDown() override { m_coordinator.reset(); }

    QString reports() const { return m_folder.filePath("Reports"); }

    void writeFile(const QString &name, int size) const
    {
        QFile file(reports() + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }

    bool holdsAHiddenFile() const
    {
        return !QDir(reports())
                    .entryList({QStringLiteral(".*.partial")}, QDir::Files | QDir::Hidden)
                    .isEmpty();
    }

    // What the one location's check recorded.
    history::ChangeTotals check()
    {
        const checking::CheckRunSummary summary = awaited(m_coordinator->run(true));
        EXPECT_EQ(summary.committed.size(), 1u);
        if (summary.committed.empty())
            return {};
        EXPECT_EQ(summary.committed.front().unreadableCount, 0);
        return summary.committed.front().totals;
    }

    QTemporaryDir m_folder;
    checking::FakeVolumes m_volumes;
    std::shared_ptr<history::HistoryStore> m_store;
    std::unique_ptr<checking::ScanCoordinator> m_coordinator;
    // Run once, on the walk's thread, when the walk reports its progress.
    std::function<void()> duringTheWalk;
};

TEST_P(StatementDuringCheckTest, NothingOfTheStatementIsRecordedThenOrAtTheNextCheck)
{
    ASSERT_TRUE(QDir().mkpath(reports()));
    writeFile(QStringLiteral("budget.ods"), 300);
    awaited(m_store->addLocation(checking::locationAt(
        QStringLiteral("Reports"), reports(), QStringLiteral("test-volume"), {})));
    check(); // the starting point

    QString folder = reports();
    if (GetParam().throughALink) {
        folder = m_folder.filePath("Link to Reports");
        ASSERT_TRUE(QFile::link(reports(), folder));
    }
    PausedStatement statement(folder + QStringLiteral("/Statement.csv"), m_store, m_volumes);
    ASSERT_TRUE(holdsAHiddenFile());
    switch (GetParam().moment) {
    case Moment::writing:
        break;
    case Moment::movedIntoPlaceDuringTheWalk:
        duringTheWalk = [&statement] {
            statement.letRowsEnd();
            statement.waitUntilInPlace();
        };
        break;
    case Moment::inPlaceNotYetRecorded:
        statement.letRowsEnd();
        statement.waitUntilInPlace();
        break;
    }
    // The user's own change that day is recorded as ever.
    writeFile(QStringLiteral("notes.txt"), 700);
    EXPECT_EQ(check(), (history::ChangeTotals{.added = 700, .freed = 0, .count = 1}));
    EXPECT_FALSE(duringTheWalk) << "the walk reported no progress";

    EXPECT_EQ(statement.finish(), PausedStatement::rowsBeforePause);
    ASSERT_TRUE(QFile::exists(reports() + QStringLiteral("/Statement.csv")));
    ASSERT_FALSE(holdsAHiddenFile());
    EXPECT_EQ(check(), history::ChangeTotals{});
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, StatementDuringCheckTest,
                         ::testing::Values(Case{Moment::writing},
                                           Case{Moment::movedIntoPlaceDuringTheWalk},
                                           Case{Moment::inPlaceNotYetRecorded},
                                           Case{Moment::writing, true}));

} // namespace
} // namespace tallyro::app
