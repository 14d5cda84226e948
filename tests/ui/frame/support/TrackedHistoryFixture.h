/*
 * Test fixture that builds an AppModel over a real HistoryStore and ScanCoordinator in a fresh
 * temporary folder, with one fake disk volume and in-memory settings. makeModel tears down any
 * earlier model and store, then writes the paused flag and check interval into the settings and
 * seeds locations into the store. It then wires the coordinator's events through a
 * CoordinatorEventStream into the model and waits for the record reload and a refresh to finish.
 * addLocation uses m_folder and m_store, so it only works once makeModel has created them.
 */
#pragma once

#include "../../../app/ModelTestSupport.h"
#include "../../../checking/FakeVolumes.h"

#include "app/AppModel.h"
#include "app/AppSettings.h"
#include "app/CoordinatorEventStream.h"
#include "checking/ScanCoordinator.h"
#include "history/HistoryStore.h"
#include "platform/Bookmark.h"
#include "platform/MemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>
#include <vector>

namespace tallyro::ui {

// Each seed becomes a folder of that name under the temporary folder and a stored location with a
// fresh id.
struct LocationSeed {
    QString name;
    history::LocationStatus status = history::LocationStatus::active;
};

// A model over a real history and coordinator in a temporary folder, tracking the seeded
// locations; automatic checks never start by themselves.
class TrackedHistoryFixture : public ::testing::Test {
protected:
    // Each call starts over in a fresh folder.
    app::AppModel &makeModel(const std::vector<LocationSeed> &seeds, bool paused = true,
                             int interval = 15)
    {
        // The model goes first, because it holds the store and the coordinator that shares it; the
        // store goes next. Only then does replacing m_folder remove the previous temporary folder.
        m_model.reset();
        m_store.reset();
        m_folder = std::make_unique<QTemporaryDir>();
        EXPECT_TRUE(m_folder->isValid());
        // The single fake volume sits at the temporary folder with the id "test-volume", which
        // every seeded record names as its volume.
        m_volumes.volumes = {checking::diskVolume(m_folder->path(), QStringLiteral("test-volume"),
                                                  QStringLiteral("Test"))};
        // These settings are written before AppModel is constructed from m_defaults below.
        m_defaults.values[app::AppSettings::checksPausedKey] = paused;
        m_defaults.values[app::AppSettings::checkIntervalKey] = interval;
        m_store = std::make_shared<history::HistoryStore>(m_folder->filePath("data"));
        // Locations are stored before the coordinator and model exist, so the first reload finds
        // them.
        for (const LocationSeed &seed : seeds)
            addLocation(seed);
        auto events = std::make_shared<app::CoordinatorEventStream>();
        auto coordinator = std::make_shared<checking::ScanCoordinator>(
            m_store, m_folder->filePath("data"),
            [events](const checking::CoordinatorEvent &event) { events->send(event); },
            m_volumes);
        m_model = std::make_unique<app::AppModel>(nullptr, m_defaults);
        m_model->setVolumes(m_volumes);
        m_model->attach(m_store, coordinator, events);
        m_model->setMode(app::AppMode::tracking());
        // finish waits on each result, so makeModel returns with records loaded and the first
        // refresh done.
        app::testing::finish(m_model->reloadRecords());
        app::testing::finish(m_model->refresh());
        return *m_model;
    }

    void addLocation(const LocationSeed &seed)
    {
        const QString path = m_folder->filePath(seed.name);
        // A failed assertion here returns from addLocation without storing the record.
        ASSERT_TRUE(QDir().mkpath(path));
        history::LocationRecord record;
        // Every call makes a new random id, so seeds with the same name still become separate
        // locations.
        record.id = history::LocationID{QUuid::createUuid().toString(QUuid::WithoutBraces)};
        record.name = seed.name;
        record.path = path;
        record.scanPath = path;
        record.volumeID = QStringLiteral("test-volume");
        record.volumeName = QStringLiteral("Test");
        record.status = seed.status;
        // With its bookmark the check starts without writing to the history first.
        record.bookmark = platform::Bookmark::make(path);
        record.addedAt = QDateTime::currentDateTimeUtc();
        // Waits for the store's write, so the location is in the history before makeModel goes on.
        ASSERT_TRUE(app::testing::waitUntilFinished(m_store->addLocation(record)));
    }

    // Drops the model at the end of each test, ahead of the other members.
    void TearDown() override { m_model.reset(); }

    std::unique_ptr<QTemporaryDir> m_folder;
    checking::FakeVolumes m_volumes;
    platform::MemoryUserDefaults m_defaults;
    std::shared_ptr<history::HistoryStore> m_store;
    std::unique_ptr<app::AppModel> m_model;
};

} // namespace tallyro::ui
