// A statement saved on a removable drive is the user's file, never a change, wherever a
// desktop mounts the drive: it is known on its drive besides its path.
#include "StatementFixture.h"

#include "app/StatementRun.h"
#include "history/CancellationFlag.h"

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

} // namespace
} // namespace tallyro::app
