// A statement saved on a removable drive is the user's file, never a change, wherever a
// desktop mounts the drive: it is known on its drive, not by its path, which another drive
// mounted there may hold a file of the user's at.
#include "StatementFixture.h"
#include "TestFiles.h"

#include "app/StatementRun.h"
#include "history/CancellationFlag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <ostream>

namespace tallyro::app {
namespace {

struct DriveFormat {
    const char *name;
    QString fileSystem;
};

void PrintTo(const DriveFormat &format, std::ostream *out)
{
    *out << format.name;
}

class StatementOnItsDriveTest : public StatementFixture,
                                public ::testing::WithParamInterface<DriveFormat> {};

INSTANTIATE_TEST_SUITE_P(
    Formats, StatementOnItsDriveTest,
    ::testing::Values(DriveFormat{"Ext4", QStringLiteral("ext4")},
                      DriveFormat{"NtfsThroughFuse", QStringLiteral("ntfs")},
                      DriveFormat{"Exfat", QStringLiteral("exfat")}),
    [](const ::testing::TestParamInfo<DriveFormat> &format) { return format.param.name; });

TEST_P(StatementOnItsDriveTest, AStatementSavedOnADriveIsNoChangeWhereverTheDriveIsMounted)
{
    QTemporaryDir drivesFolder;
    const QString folder = QFileInfo(drivesFolder.path()).canonicalFilePath();
    checking::LoopDrive drive(folder, {.fileSystem = GetParam().fileSystem});
    if (const QString unavailable = drive.makeAndMount(); !unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    const QString photos = trackOnDrive(drive, QStringLiteral("/Photos"));
    StatementRun::Request request;
    request.destination = photos + QStringLiteral("/Statement.csv");
    request.recordIn = std::make_shared<history::HistoryStore>(dataDirectory());
    StatementRun::write(request, [](const history::HistoryStore::ChangeVisitor &) {},
                        history::CancellationFlag());
    request.recordIn.reset();
    ASSERT_TRUE(QFile::exists(request.destination));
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
    StatementRun::Request request;
    request.destination = reports + QStringLiteral("/May.csv");
    request.recordIn = std::make_shared<history::HistoryStore>(dataDirectory());
    StatementRun::write(request, [](const history::HistoryStore::ChangeVisitor &) {},
                        history::CancellationFlag());
    request.recordIn.reset();
    ASSERT_TRUE(stickA.unmount() && stickB.mount());

    trackOnDrive(stickB, QStringLiteral("/Reports"));
    ASSERT_TRUE(testing::writeFile(reports + QStringLiteral("/May.csv"), QByteArray(2000, 'x')));
    ASSERT_TRUE(testing::writeFile(reports + QStringLiteral("/June.csv"), QByteArray(3000, 'x')));
    // May as well as June.
    EXPECT_EQ(checkWithoutALaunch(), (history::ChangeTotals{5000, 0, 2}));
}

} // namespace
} // namespace tallyro::app
