// A statement saved on a removable drive is the user's file, never a change, wherever a
// desktop mounts the drive: it is known on its drive, not by its path, which another drive
// mounted there may hold a file of the user's at.
#include "../checking/LoopDrive.h"
#include "RootStalledVolumes.h"
#include "StatementFixture.h"
#include "TestFiles.h"

#include "app/StatementRun.h"
#include "history/CancellationFlag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/types.h>

namespace tallyro::app {
namespace {

// The process of the ntfs-3g daemon that serves `mountPoint`, found by its command line.
std::optional<pid_t> ntfsDaemonServing(const QString &mountPoint)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const pid_t process = entry.toInt(&isProcess);
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!isProcess || !commandLine.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = commandLine.readAll().split('\0');
        if (arguments.front().contains("ntfs-3g")
            && arguments.contains(QFile::encodeName(mountPoint)))
            return process;
    }
    return std::nullopt;
}

// Saves a statement of no changes at `destination` and records it in the history in
// `dataDirectory`, as an export does. Whether it was saved.
bool saveStatement(const QString &destination, const QString &dataDirectory)
{
    StatementRun::Request request;
    request.destination = destination;
    request.recordIn = std::make_shared<history::HistoryStore>(dataDirectory);
    StatementRun::write(request, [](const history::HistoryStore::ChangeVisitor &) {},
                        history::CancellationFlag());
    return QFile::exists(destination);
}

struct DriveFormat {
    const char *name;
    QString fileSystem;
};

void PrintTo(const DriveFormat &format, std::ostream *out)
{
    *out << format.name;
}

const DriveFormat driveFormats[] = {
    {"Ext4", QStringLiteral("ext4")},
    {"NtfsThroughFuse", QStringLiteral("ntfs")},
    {"Exfat", QStringLiteral("exfat")},
};

std::string formatName(const ::testing::TestParamInfo<DriveFormat> &format)
{
    return format.param.name;
}

class StatementOnItsDriveTest : public StatementFixture,
                                public ::testing::WithParamInterface<DriveFormat> {};

INSTANTIATE_TEST_SUITE_P(Formats, StatementOnItsDriveTest, ::testing::ValuesIn(driveFormats),
                         formatName);

TEST_P(StatementOnItsDriveTest, AStatementSavedOnADriveIsNoChangeWhereverTheDriveIsMounted)
{
    QTemporaryDir drivesFolder;
    const QString folder = QFileInfo(drivesFolder.path()).canonicalFilePath();
    checking::LoopDrive drive(folder, {.fileSystem = GetParam().fileSystem});
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const QString photos = trackOnDrive(drive.mountPoint + QStringLiteral("/Photos"));
    ASSERT_TRUE(saveStatement(photos + QStringLiteral("/Statement.csv"), dataDirectory()));
    EXPECT_EQ(checkWithoutALaunch(), history::ChangeTotals{});

    // Elsewhere, as a desktop mounts it while its usual path is taken, then back.
    for (const QString &at : {folder + QStringLiteral("/LABEL1"), drive.mountPoint}) {
        SCOPED_TRACE(at.toStdString());
        ASSERT_TRUE(drive.unmount() && drive.mountAt(at));
        EXPECT_EQ(checkWithoutALaunch(), history::ChangeTotals{});
    }
}

// Two sticks of one label: a desktop mounts each at the same path.
using StatementOnAnotherDriveTest = StatementFixture;

TEST_F(StatementOnAnotherDriveTest, TheUsersFileAtAStatementsPathOnAnotherDriveIsRecorded)
{
    QTemporaryDir drivesFolder;
    const QString folder = QFileInfo(drivesFolder.path()).canonicalFilePath();
    // Each with a UUID of its own.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("A")));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("B")));
    checking::LoopDrive stickA(folder + QStringLiteral("/A"));
    checking::LoopDrive stickB(folder + QStringLiteral("/B"));
    for (checking::LoopDrive *stick : {&stickA, &stickB}) {
        if (const QString unavailable = stick->makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        ASSERT_TRUE(stick->unmount());
    }
    const QString reports = stickB.mountPoint + QStringLiteral("/Reports");
    ASSERT_TRUE(stickA.mountAt(stickB.mountPoint) && QDir().mkpath(reports));
    ASSERT_TRUE(saveStatement(reports + QStringLiteral("/May.csv"), dataDirectory()));
    ASSERT_TRUE(stickA.unmount() && stickB.mount());

    trackOnDrive(reports);
    ASSERT_TRUE(testing::writeFile(reports + QStringLiteral("/May.csv"), QByteArray(2000, 'x')));
    ASSERT_TRUE(testing::writeFile(reports + QStringLiteral("/June.csv"), QByteArray(3000, 'x')));
    // May as well as June.
    EXPECT_EQ(checkWithoutALaunch(), (history::ChangeTotals{5000, 0, 2}));
}

// Sticks of one label, each with a UUID of its own, mounted in turn at the label's path.
class StatementsOnSticksOfOneLabelTest : public StatementFixture,
                                         public ::testing::WithParamInterface<DriveFormat> {};

INSTANTIATE_TEST_SUITE_P(Formats, StatementsOnSticksOfOneLabelTest,
                         ::testing::Values(DriveFormat{"Ext4", QStringLiteral("ext4")},
                                           DriveFormat{"Xfs", QStringLiteral("xfs")},
                                           DriveFormat{"Btrfs", QStringLiteral("btrfs")},
                                           DriveFormat{"NtfsThroughFuse", QStringLiteral("ntfs")},
                                           DriveFormat{"Exfat", QStringLiteral("exfat")}),
                         formatName);

// Each stick gets the day's statement under its suggested name in the same folder, in turn and
// back: each stays the user's file on its own stick, whichever stick was saved on last, and a
// third stick's file of the user's at that path is still recorded.
TEST_P(StatementsOnSticksOfOneLabelTest, StatementsAtOnePathOnSticksInTurnAreNoChangeOnEither)
{
    QTemporaryDir drivesFolder;
    const QString folder = QFileInfo(drivesFolder.path()).canonicalFilePath();
    std::vector<std::unique_ptr<checking::LoopDrive>> sticks;
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        ASSERT_TRUE(QDir(folder).mkdir(name));
        sticks.push_back(std::make_unique<checking::LoopDrive>(
            folder + QLatin1Char('/') + name,
            checking::LoopDrive::Format{.fileSystem = GetParam().fileSystem}));
        if (const QString unavailable = sticks.back()->makeAndMount(); !unavailable.isEmpty())
            GTEST_SKIP() << unavailable.toStdString();
        ASSERT_TRUE(sticks.back()->unmount());
    }
    checking::LoopDrive &stickA = *sticks[0];
    checking::LoopDrive &stickB = *sticks[1];
    checking::LoopDrive &stickC = *sticks[2];
    const QString labelPath = folder + QStringLiteral("/TallyroTest");
    const QString reports = labelPath + QStringLiteral("/Reports");
    const QString statement = reports + QStringLiteral("/Tallyro-statement-2026-12-17.csv");
    checking::LoopDrive *plugged = nullptr;
    const auto plugIn = [&](checking::LoopDrive &stick) {
        if (plugged && !plugged->unmount())
            return false;
        plugged = &stick;
        return stick.mountAt(labelPath) && QDir().mkpath(reports);
    };
    ASSERT_TRUE(plugIn(stickA));
    trackOnDrive(reports);
    ASSERT_TRUE(plugIn(stickB));
    trackOnDrive(reports);

    const struct {
        const char *step;
        checking::LoopDrive &stick;
        bool saves;
    } steps[] = {
        {"saved on A", stickA, true},
        {"saved on B", stickB, true},
        {"A back", stickA, false},
        {"B back", stickB, false},
        {"saved on A again", stickA, true},
        {"B back again", stickB, false},
        {"A back again", stickA, false},
    };
    for (const auto &each : steps) {
        SCOPED_TRACE(each.step);
        ASSERT_TRUE(plugIn(each.stick));
        if (each.saves) {
            ASSERT_TRUE(saveStatement(statement, dataDirectory()));
        }
        EXPECT_EQ(checkWithoutALaunch(), history::ChangeTotals{});
    }

    ASSERT_TRUE(plugIn(stickC));
    trackOnDrive(reports);
    ASSERT_TRUE(testing::writeFile(statement, QByteArray(2000, 'x')));
    EXPECT_EQ(checkWithoutALaunch(), (history::ChangeTotals{2000, 0, 1}));
}

// An NTFS stick's daemon (ntfs-3g) stalls right as a check starts: the walk can't learn where
// its folder really is in time, so it can't tell where the stick's mount shows the statement
// saved there. It leaves the statement out where it was saved rather than count it.
using StatementOnAStalledDriveTest = StatementFixture;

TEST_F(StatementOnAStalledDriveTest, AStatementIsNoChangeWhenItsDrivesDaemonStallsAsACheckStarts)
{
    QTemporaryDir drivesFolder;
    checking::LoopDrive drive(QFileInfo(drivesFolder.path()).canonicalFilePath(),
                              {.fileSystem = QStringLiteral("ntfs")});
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const std::optional<pid_t> daemon = ntfsDaemonServing(drive.mountPoint);
    if (!daemon)
        GTEST_SKIP() << "no ntfs-3g process was found serving the drive";
    const QString reports = trackOnDrive(drive.mountPoint + QStringLiteral("/Reports"));
    ASSERT_TRUE(saveStatement(reports + QStringLiteral("/Tallyro-statement-2026-12-17.csv"),
                              dataDirectory()));
    EXPECT_EQ(checkWithoutALaunch(), history::ChangeTotals{});

    const RootStalledVolumes stalling(reports, *daemon, std::chrono::milliseconds(500));
    EXPECT_EQ(checkWithoutALaunch(stalling), history::ChangeTotals{});
    EXPECT_TRUE(stalling.stalled());
    EXPECT_EQ(checkWithoutALaunch(), history::ChangeTotals{});
}

} // namespace
} // namespace tallyro::app
