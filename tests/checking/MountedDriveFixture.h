#pragma once

#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"

#include "../support/TestFiles.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace tallyro::checking {

using fixtures::writeFile;

// A drive that a test makes and mounts in a temporary folder, tracked by the real coordinator
// with the system's mount table; the history is kept in the same folder, off the drive.
class MountedDriveFixture : public testing::Test {
protected:
    // Where the test makes its drive.
    QString driveFolder() const { return QFileInfo(m_temporary.path()).canonicalFilePath(); }

    // Opens the history and its coordinator, once the drive is mounted.
    void openHistory()
    {
        m_store = std::make_shared<history::HistoryStore>(m_temporary.filePath("data"));
        m_coordinator = std::make_unique<ScanCoordinator>(m_store, m_temporary.filePath("data"),
                                                          [](const CoordinatorEvent &) {});
    }

    // The coordinator ends before its history closes, and both before the test's drive goes.
    void TearDown() override
    {
        m_coordinator.reset();
        m_store.reset();
    }


    QTemporaryDir m_temporary;
    std::shared_ptr<history::HistoryStore> m_store;
    std::unique_ptr<ScanCoordinator> m_coordinator;
};

} // namespace tallyro::checking
