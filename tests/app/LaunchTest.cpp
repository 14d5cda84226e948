/*
 * Tests how AppModel's launch and start choose the mode from the settings and the stored history:
 * onboarding, setup, tracking, example, or unavailable with a reason. LaunchTest uses the
 * fixture's data directory, seeding and model helpers; its own helpers hold the history database
 * for writing, from this process or from a forked one, so the unavailable message names the
 * holder, then release it and wait for tracking. Other cases break the data folder, the schema or
 * the path and check that start tries the opening again.
 */
#include "LifecycleFixture.h"
#include "TestFiles.h"

#include "SameNumberLock.h"
#include "TmpfsMount.h"

#include "history/SQLiteConnection.h"
#include "platform/SettingsUserDefaults.h"

#include <QDir>
#include <QSettings>

#include <functional>
#include <vector>

#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallyro::app {
namespace {

using Kind = AppMode::Kind;

class LaunchTest : public LifecycleFixture {
protected:
    // A way of holding the history, paired with the exact unavailable message expected while it is
    // held; name labels the case in SCOPED_TRACE.
    struct HistoryHolder {
        const char *name;
        // Holds the history for writing; the function returned lets it go.
        std::function<std::function<void()>(const QString &database)> hold;
        // What the window says meanwhile.
        QString said;
    };

    // This same program, as a process ended by force whose commit waits on a thread a stopped
    // share took.
    static HistoryHolder endingTallyro()
    {
        // Opens a second connection in this process and starts a write transaction; the returned
        // function commits it, and the shared_ptr it captures keeps the connection open until
        // then.
        return {"a Tallyro that is ending",
                [](const QString &database) -> std::function<void()> {
                    std::shared_ptr<history::SQLiteConnection> ending =
                        history::SQLiteConnection::open(database, false);
                    ending->exec(QStringLiteral("BEGIN IMMEDIATE"));
                    return [ending] { ending->exec(QStringLiteral("COMMIT")); };
                },
                QStringLiteral("A Tallyro process that is ending still holds this history. It "
                               "lets it go once the drive or share it is waiting for answers, "
                               "and Tallyro opens it here then.")};
    }

    // An SQLite client.
    static HistoryHolder anotherProgram()
    {
        // Holds through a forked child that names itself sqlite3, so the hold belongs to a process
        // other than this program.
        return {"another program", holdInAnotherProgram,
                QStringLiteral("Another program holds this history. Tallyro opens it here once "
                               "that program lets it go.")};
    }

    // A history with a location, held by `holder` while a model opens it: the window says who
    // holds it, and opens the history once it is let go.
    void expectSaidUntilLetGo(const HistoryHolder &holder)
    {
        // One location with a starting point, so the model reaches tracking once the hold ends.
        seed([&](history::SQLiteConnection &connection) {
            insert(connection, folderRecord(QStringLiteral("Music")), true);
        });
        // The hold is taken before the model exists, so launch meets the lock.
        const std::function<void()> letGo = holder.hold(
            QDir(dataDirectory()).filePath(history::HistoryStore::databaseFileName()));
        const std::unique_ptr<AppModel> model = makeModel();
        await(model->launch());
        EXPECT_EQ(model->mode(), AppMode::unavailable(holder.said));

        // Nothing calls start after the release, so reaching tracking shows that the model retries
        // on its own.
        letGo();
        EXPECT_TRUE(testing::waitUntil([&] { return model->mode().is(Kind::tracking); }));
    }

    // The same, with the history on a drive of its own while a process named `otherProcess`
    // (null for this program's name) holds a write lock on a file of another drive with the
    // history's inode number: numbers are small and repeat across file systems.
    void expectNoHoldBesideALockOnTheSameNumber(const HistoryHolder &holder,
                                                const char *otherProcess)
    {
        const fixtures::TmpfsMount historyDrive(dataDirectory());
        if (!historyDrive.isMounted())
            GTEST_SKIP() << "mounting a tmpfs was refused here";
        // Creates an empty history so that it has an inode number for SameNumberLock to match.
        seed([](history::SQLiteConnection &) {});
        // The other file lives under m_folder, outside the tmpfs, so only its inode number matches
        // the history's.
        fixtures::SameNumberLock other(
            QDir(dataDirectory()).filePath(history::HistoryStore::databaseFileName()),
            m_folder.filePath("other"), fixtures::SameNumberLock::Holder::running,
            otherProcess);
        if (const QString why = other.hold(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        // The message must name only the real holder, so the lock on the same number has to be
        // ignored.
        expectSaidUntilLetGo(holder);
    }

    // Holds the database for writing in a process of another program, as the sqlite3 client
    // does inside a transaction; the function returned ends that process.
    static std::function<void()> holdInAnotherProgram(const QString &database)
    {
        // ready tells the parent that the child's transaction has begun; release stays open until
        // the parent closes its write end.
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return [] { ADD_FAILURE() << "no pipes"; };
        const pid_t holder = ::fork();
        if (holder == 0) {
            ::prctl(PR_SET_NAME, "sqlite3");
            sqlite3 *connection = nullptr;
            char done = 0;
            // Any failure to open, begin or signal ends the child with status 1; the parent's read
            // of ready then returns 0 and fails the expectation.
            if (sqlite3_open(QFile::encodeName(database).constData(), &connection) != SQLITE_OK
                || sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)
                       != SQLITE_OK
                || ::write(ready[1], &done, 1) != 1)
                ::_exit(1);
            // Until the test lets go: its end of the pipe closes.
            ::close(release[1]);
            // read returns 0 only once every write end is closed, which is why the child closed
            // its own copy first; _exit then releases the lock along with the process.
            while (::read(release[0], &done, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        // Blocks until the child holds its write transaction, so the hold is in place before the
        // caller goes on.
        char held = 0;
        EXPECT_EQ(::read(ready[0], &held, 1), 1) << "the other program holds nothing";
        ::close(ready[0]);
        // Closing the last write end wakes the child, and waitpid makes sure the lock is gone
        // before the caller checks the mode.
        return [holder, releasing = release[1]] {
            ::close(releasing);
            ::waitpid(holder, nullptr, 0);
        };
    }
};

TEST_F(LaunchTest, OpeningChoosesTheModeByTheRule)
{
    // Onboarding when setup never completed, setup when there is no location or no starting point,
    // tracking otherwise.
    struct Case {
        bool setupCompleted;
        bool hasLocation;
        bool hasStartingPoint;
        bool removed;
        Kind expected;
    };
    const Case cases[] = {
        {false, true, true, false, Kind::onboarding},
        {true, false, false, false, Kind::setup},
        {true, true, false, false, Kind::setup},
        {true, true, true, false, Kind::tracking},
        // A stopped location keeps its history, so there is something to show.
        {true, true, true, true, Kind::tracking},
    };
    for (const Case &testCase : cases) {
        // Each case starts from an empty data directory so earlier seeds don't carry over.
        ASSERT_TRUE(QDir(dataDirectory()).removeRecursively());
        m_defaults.values[AppSettings::startupSetupCompletedKey] = testCase.setupCompleted;
        const history::LocationRecord record = folderRecord(QStringLiteral("Music"));
        seed([&](history::SQLiteConnection &connection) {
            if (!testCase.hasLocation)
                return;
            insert(connection, record, testCase.hasStartingPoint);
            if (testCase.removed)
                history::HistoryStore::removeLocation(connection, record.id,
                                                      QDateTime::currentDateTimeUtc());
        });
        const std::unique_ptr<AppModel> model = makeModel();
        await(model->launch());
        EXPECT_EQ(model->mode().kind, testCase.expected);
        // The history opens in every mode, onboarding included.
        EXPECT_TRUE(model->isHistoryOpen());
    }
}

// With startInExample the mode stays example even though a real history with a location opened and
// loaded; start then switches to tracking.
TEST_F(LaunchTest, ExampleLaunchKeepsShowingTheExampleWhileTheHistoryOpens)
{
    seed([&](history::SQLiteConnection &connection) {
        insert(connection, folderRecord(QStringLiteral("Music")), true);
    });
    LaunchOptions options;
    options.dataDirectory = dataDirectory();
    options.startInExample = true;
    AppModel model(nullptr, m_defaults, options);
    model.setSystemEvents(std::make_unique<SystemEvents>());
    model.setVolumes(m_volumes);
    await(model.launch());
    EXPECT_EQ(model.mode(), AppMode::example());
    EXPECT_TRUE(model.isHistoryOpen());
    EXPECT_EQ(model.records().size(), 1u);

    model.start();
    EXPECT_EQ(model.mode(), AppMode::tracking());
}

// A day picked 40 days back in the example is dropped on start: the own history opens on today
// with the calendar on today's month, whether the mode becomes setup or tracking.
TEST_F(LaunchTest, LeavingTheExampleOpensTheOwnHistoryOnToday)
{
    for (const bool hasStartingPoint : {false, true}) {
        SCOPED_TRACE(hasStartingPoint ? "tracking" : "setup");
        ASSERT_TRUE(QDir(dataDirectory()).removeRecursively());
        seed([&](history::SQLiteConnection &connection) {
            if (hasStartingPoint)
                insert(connection, folderRecord(QStringLiteral("Music")), true);
        });
        LaunchOptions options;
        options.dataDirectory = dataDirectory();
        options.startInExample = true;
        const std::unique_ptr<AppModel> model = makeModel(options);
        await(model->launch());
        ASSERT_EQ(model->mode(), AppMode::example());
        const history::LocalDay today = model->history().today;
        const history::LocalDay picked = today.addingDays(-40, model->calendar());
        model->selectDay(picked);
        ASSERT_EQ(model->selectedDay(), picked);

        model->start();
        EXPECT_EQ(model->mode().kind, hasStartingPoint ? Kind::tracking : Kind::setup);
        EXPECT_EQ(model->selectedDay(), today);
        EXPECT_EQ(model->calendarMonth(), (history::LocalDay{today.year, today.month, 1}));
        EXPECT_FALSE(model->history().isExample);
        if (!hasStartingPoint) {
            // The first check of setup hands over to tracking on the same day.
            model->beginTracking();
            EXPECT_EQ(model->selectedDay(), today);
        }
    }
}

// A plain file at the data directory's path keeps the folder from being made, so launch ends
// unavailable with a message and no store; once the file is removed, start makes the store and
// reaches setup.
TEST_F(LaunchTest, AStoreThatCannotBeMadeShowsWhyAndIsTriedAgainOnStart)
{
    QFile blocker(dataDirectory());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::unique_ptr<AppModel> model = makeModel();
    await(model->launch());
    ASSERT_EQ(model->mode().kind, Kind::unavailable);
    EXPECT_FALSE(model->mode().message.isEmpty());
    EXPECT_FALSE(model->store());

    ASSERT_TRUE(QFile::remove(dataDirectory()));
    model->start();
    ASSERT_TRUE(testing::waitUntil([&] { return model->mode().is(Kind::setup); }));
}

// A user_version above the one this build knows is refused with a fixed message instead of being
// opened.
TEST_F(LaunchTest, AHistoryFromANewerVersionIsRefused)
{
    seed([](history::SQLiteConnection &connection) {
        connection.exec(QStringLiteral("PRAGMA user_version = 99"));
    });
    const std::unique_ptr<AppModel> model = makeModel();
    await(model->launch());
    EXPECT_EQ(model->mode(),
              AppMode::unavailable(
                  QStringLiteral("This history was saved by a newer version of Tallyro.")));
}

// A history held by another process says who holds it, and opens once it is let go, without
// the user's doing.
TEST_F(LaunchTest, AHistoryHeldElsewhereSaysWhoHoldsItAndOpensOnceLetGo)
{
    // The data directory is cleared each round so each holder meets a freshly seeded history.
    for (const HistoryHolder &holder : {endingTallyro(), anotherProgram()}) {
        SCOPED_TRACE(holder.name);
        ASSERT_TRUE(QDir(dataDirectory()).removeRecursively());
        expectSaidUntilLetGo(holder);
    }
}

// The history is held by an ending Tallyro while a process named sqlite3 locks a same-numbered
// file elsewhere; the message must still say an ending Tallyro.
TEST_F(LaunchTest, AnotherDrivesFileWithTheHistorysNumberLockedByAnotherProgramIsNoHold)
{
    expectNoHoldBesideALockOnTheSameNumber(endingTallyro(), "sqlite3");
}

// The reverse pairing: another program holds the history while a process under this program's name
// locks the same-numbered file.
TEST_F(LaunchTest, AnotherDrivesFileWithTheHistorysNumberLockedByTallyroIsNoHold)
{
    expectNoHoldBesideALockOnTheSameNumber(anotherProgram(), nullptr);
}

// The store opens, but a table that pruning or loading the records needs is missing. Once it
// is back, starting again must finish the opening and choose the mode from the records it
// loads, not from the none it had before.
TEST_F(LaunchTest, AnOpeningThatFailedAfterTheStoreWasMadeIsFinishedOnStart)
{
    for (const QString &table : {QStringLiteral("observations"),
                                QStringLiteral("unreadable_folders")}) {
        ASSERT_TRUE(QDir(dataDirectory()).removeRecursively());
        // Captures every stored CREATE statement tied to the table before dropping it, so the
        // repair can replay them.
        QStringList creation;
        seed([&](history::SQLiteConnection &connection) {
            insert(connection, folderRecord(QStringLiteral("Music")), true);
            history::SQLiteStatement statement = connection.prepare(
                QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? "
                               "AND sql IS NOT NULL ORDER BY type DESC"));
            statement.bind({table});
            while (statement.step())
                creation.append(statement.text(0));
            // The table is dropped after the location is inserted, so the store opens but a later
            // step of the opening fails, naming the table.
            connection.exec(QStringLiteral("DROP TABLE %1").arg(table));
        });
        const std::unique_ptr<AppModel> model = makeModel();
        await(model->launch());
        ASSERT_EQ(model->mode().kind, Kind::unavailable) << table.toStdString();
        EXPECT_TRUE(model->mode().message.contains(table)) << model->mode().message.toStdString();
        // Unlike a store that couldn't be made, the store exists here, so start has to finish the
        // opening instead of making a new store.
        ASSERT_TRUE(model->store());

        // Replays the saved SQL through a separate connection while the model's store stays open.
        const auto repair = history::SQLiteConnection::open(
            QDir(dataDirectory()).filePath(history::HistoryStore::databaseFileName()), false);
        for (const QString &sql : std::as_const(creation))
            repair->exec(sql);
        model->start();
        ASSERT_TRUE(testing::waitUntil([&] { return model->mode().is(Kind::tracking); }))
            << table.toStdString();
        // The records now come from the reloaded history: the one seeded location.
        EXPECT_EQ(model->records().size(), 1u);
    }
}

// Runs a test step from another working directory, as a launch from a shell would.
class WorkingDirectory {
public:
    // Records the current directory before changing it, so the destructor can restore it.
    explicit WorkingDirectory(const QString &path) : m_previous(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(path));
    }
    ~WorkingDirectory() { QDir::setCurrent(m_previous); }
    // Not copyable, so exactly one object restores the previous directory.
    WorkingDirectory(const WorkingDirectory &) = delete;
    WorkingDirectory &operator=(const WorkingDirectory &) = delete;

private:
    QString m_previous;
};

// A relative data folder resolves against the working directory, putting the history inside the
// tracked folder; the checks must record the user's file but none of the history's own files that
// change with each commit.
TEST_F(LaunchTest, ARelativeDataFolderInsideATrackedFolderRecordsNoChangeOfItsOwnFiles)
{
    const QString tracked = m_folder.filePath("Tracked");
    ASSERT_TRUE(QDir().mkpath(tracked));
    // Launched from a shell inside the tracked folder.
    const WorkingDirectory inside(tracked);
    // "-TallyroDataDirectory data" on the argument list gives a relative path, while the settings
    // file sits outside the tracked folder.
    const platform::SettingsUserDefaults defaults(
        std::make_unique<QSettings>(m_folder.filePath("Tallyro.conf"), QSettings::IniFormat),
        {"tallyro", "-TallyroDataDirectory", "data"});
    const LaunchOptions options = LaunchOptions::read(QProcessEnvironment(), defaults);
    EXPECT_EQ(options.dataDirectory, tracked + "/data");
    const std::unique_ptr<AppModel> model = makeModel(options);
    await(model->launch());
    ASSERT_TRUE(model->isHistoryOpen());
    await(model->addLocation(await(model->candidate(tracked))));
    ASSERT_EQ(model->records().size(), 1u);
    const history::LocationID id = model->records().front().id;

    // The first check sets the starting point; its commit grows the history's own files.
    const checking::CheckRunSummary first = await(model->runFirstCheck());
    ASSERT_EQ(first.committed.size(), 1u);
    EXPECT_TRUE(first.committed.front().isBaseline);
    QFile added(tracked + "/added.txt");
    ASSERT_TRUE(added.open(QIODevice::WriteOnly));
    added.write("twelve bytes");
    added.close();
    ASSERT_EQ(await(model->runFirstCheck()).committed.size(), 1u);

    // Reads the observed paths straight from the store; only "/added.txt" may appear, with nothing
    // under data.
    const QStringList observed =
        model->store()->reader().performAndWait([&](history::SQLiteConnection &connection) {
            history::SQLiteStatement statement = connection.prepare(QStringLiteral(
                "SELECT folder || '/' || name FROM observations WHERE location_id = ?"));
            statement.bind({id.rawValue});
            QStringList paths;
            while (statement.step())
                paths.append(statement.text(0));
            return paths;
        });
    EXPECT_EQ(observed, QStringList{"/added.txt"});
}

TEST_F(LaunchTest, ADataFolderThatIsNotUtf8IsRefusedWithAMessage)
{
    // The command line's bytes decoded as Qt decodes them: the stray byte becomes U+FFFD.
    const QByteArray given = QFile::encodeName(m_folder.path()) + "/data\xFF";
    // Stores the decoded string, with U+FFFD in place of the stray byte, as if it had been given
    // on the command line.
    m_defaults.values[LaunchOptions::dataDirectoryKey] = QString::fromLocal8Bit(given);
    const LaunchOptions options = LaunchOptions::read(QProcessEnvironment(), m_defaults);
    // A snapshot taken to show that the refusal makes no folder under a substituted name.
    const QStringList entriesBefore = testing::folderEntries(m_folder.path());

    const std::unique_ptr<AppModel> model = makeModel(options);
    await(model->launch());
    const QString refusal = QStringLiteral("The data folder \u201c%1/data\uFFFD\u201d given as "
                                           "TallyroDataDirectory can't be used because its path "
                                           "isn't valid UTF-8.")
                                .arg(m_folder.path());
    EXPECT_EQ(model->mode(), AppMode::unavailable(refusal));
    EXPECT_FALSE(model->store());
    model->start();
    EXPECT_FALSE(model->store()) << "starting again refuses it again";
    EXPECT_EQ(testing::folderEntries(m_folder.path()), entriesBefore)
        << "no other folder was made in its place";
}

// Fallback options with no tracked history show the example; a second launch after the mode
// changes does nothing, and openHistory makes no store here.
TEST_F(LaunchTest, LaunchRunsOnceAndWithoutTrackingShowsTheExample)
{
    AppModel model(nullptr, m_defaults, LaunchOptions::fallback());
    model.setSystemEvents(std::make_unique<SystemEvents>());
    await(model.launch());
    EXPECT_EQ(model.mode(), AppMode::example());
    model.setMode(AppMode::starting());
    await(model.launch());
    EXPECT_EQ(model.mode(), AppMode::starting());
    await(model.openHistory());
    EXPECT_FALSE(model.store());
}

} // namespace
} // namespace tallyro::app
