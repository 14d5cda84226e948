#pragma once

#include "../checking/Awaited.h"
#include "LifecycleFixture.h"

#include "checking/DriveInfo.h"
#include "checking/ScanCoordinator.h"
#include "history/ChangeTotals.h"

#include <QDir>
#include <QString>

namespace tallyro::app {

// Statements saved into tracked folders, checked by coordinators of their own (no launch
// removes anything first), on the fake test volume or on drives the test mounts.
class StatementFixture : public LifecycleFixture {
protected:
    // What the one location's check recorded.
    history::ChangeTotals checkWithoutALaunch() const { return checkWithoutALaunch(drives()); }
    // The same, the drives seen through `volumes`.
    history::ChangeTotals checkWithoutALaunch(const platform::Volumes &volumes) const
    {
        auto store = std::make_shared<history::HistoryStore>(dataDirectory());
        checking::ScanCoordinator coordinator(
            store, dataDirectory(), [](const checking::CoordinatorEvent &) {}, volumes);
        const checking::CheckRunSummary summary = checking::awaited(coordinator.run(true));
        EXPECT_EQ(summary.committed.size(), 1u);
        return summary.committed.empty() ? history::ChangeTotals{}
                                         : summary.committed.front().totals;
    }

    // Tracks `folder`, on a drive the test mounted, made with a file and checked once; from
    // then on the system's drives are seen. The folder's path.
    QString trackOnDrive(const QString &folder)
    {
        m_seesSystemDrives = true;
        history::LocationRecord record = folderRecord(QStringLiteral("Photos"));
        record.path = record.scanPath = folder;
        EXPECT_TRUE(QDir().mkpath(record.path));
        QFile file(record.path + QStringLiteral("/photo.jpg"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(QByteArray(5000, 'p')) == 5000);
        file.close();
        const std::optional<checking::DriveInfo> found =
            checking::DriveInfo::containing(record.path);
        EXPECT_TRUE(found);
        record.volumeID = found ? found->id : QString();
        seed([&](history::SQLiteConnection &connection) { insert(connection, record, true); });
        checkWithoutALaunch();
        return record.path;
    }

    // The drives the statement's writer, the launch and the checks see: the fake test volume,
    // or the system's where a test mounts drives of its own.
    const platform::Volumes &drives() const
    {
        return m_seesSystemDrives ? platform::Volumes::system() : m_volumes;
    }

    bool m_seesSystemDrives = false;
};

} // namespace tallyro::app
