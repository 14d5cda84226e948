#pragma once

#include "../checking/FakeVolumes.h"
#include "ModelTestSupport.h"

#include "app/AppModel.h"
#include "app/AppSettings.h"
#include "app/SystemEvents.h"
#include "app/UnavailableLoginItem.h"
#include "history/HistoryStore.h"
#include "platform/MemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <exception>
#include <memory>
#include <optional>

namespace tallyro::app {

// A model over a real history in a temporary folder, whose drive is the fake volume
// "test-volume" mounted at that folder, beside /proc. Automatic checks are paused unless a
// test resumes them, their clock never moves by itself, and the system events are the test's
// to send.
class LifecycleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_volumes.volumes.push_back(checking::diskVolume(
            m_folder.path(), QStringLiteral("test-volume"), QStringLiteral("Test")));
        // The kernel's interface, which holds no drive.
        platform::Volume proc = checking::diskVolume(QStringLiteral("/proc"), {}, {});
        proc.isBrowsable = false;
        m_volumes.volumes.push_back(proc);
        m_defaults.values[AppSettings::checksPausedKey] = true;
        m_defaults.values[AppSettings::startupSetupCompletedKey] = true;
    }

    QString dataDirectory() const { return m_folder.filePath("data"); }

    std::unique_ptr<AppModel> makeModel()
    {
        LaunchOptions options;
        options.dataDirectory = dataDirectory();
        return makeModel(options);
    }

    std::unique_ptr<AppModel> makeModel(const LaunchOptions &options)
    {
        auto model = std::make_unique<AppModel>(nullptr, m_defaults, options);
        auto events = std::make_unique<SystemEvents>();
        m_events = events.get();
        model->setSystemEvents(std::move(events));
        model->setVolumes(m_volumes);
        model->setLoginItem(std::make_unique<UnavailableLoginItem>());
        model->setSchedulerClock(std::make_shared<testing::FakeSchedulerClock>());
        return model;
    }

    // A folder location on the test volume, not yet checked.
    history::LocationRecord folderRecord(const QString &name) const
    {
        history::LocationRecord record;
        record.id = history::LocationID{QUuid::createUuid().toString(QUuid::WithoutBraces)};
        record.name = name;
        record.path = m_folder.filePath(name);
        record.scanPath = record.path;
        record.volumeID = QStringLiteral("test-volume");
        record.volumeName = QStringLiteral("Test");
        record.addedAt = QDateTime::currentDateTimeUtc();
        return record;
    }

    // Writes into the history file while no model has it open.
    void seed(const std::function<void(history::SQLiteConnection &)> &write) const
    {
        history::HistoryStore store(dataDirectory());
        store.writer().performAndWait(write);
    }

    static void insert(history::SQLiteConnection &connection,
                       const history::LocationRecord &record, bool withStartingPoint)
    {
        history::HistoryStore::insertLocation(connection, record);
        if (withStartingPoint)
            markStartingPoint(connection, record.id);
    }

    // What the commit of a location's first check writes about its starting point.
    static void markStartingPoint(history::SQLiteConnection &connection,
                                  const history::LocationID &id)
    {
        connection.run(QStringLiteral("UPDATE locations SET baseline_at = ? WHERE id = ?"),
                       {QDateTime::currentDateTimeUtc(), id.rawValue});
    }

    // Runs the task to its end and passes on its error (waitFor alone would wait forever).
    template<typename T>
    static T await(QCoro::Task<T> task)
    {
        std::optional<T> result;
        std::exception_ptr error = awaitEnd(
            [](QCoro::Task<T> task, std::optional<T> &result) -> QCoro::Task<> {
                result = co_await std::move(task);
            }(std::move(task), result));
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
    static void await(QCoro::Task<> task)
    {
        if (std::exception_ptr error = awaitEnd(std::move(task)))
            std::rethrow_exception(error);
    }
    static std::exception_ptr awaitEnd(QCoro::Task<> task)
    {
        std::exception_ptr error;
        QCoro::waitFor([](QCoro::Task<> task, std::exception_ptr &error) -> QCoro::Task<> {
            try {
                co_await std::move(task);
            } catch (...) {
                error = std::current_exception();
            }
        }(std::move(task), error));
        return error;
    }

    QTemporaryDir m_folder;
    checking::FakeVolumes m_volumes;
    platform::MemoryUserDefaults m_defaults;
    SystemEvents *m_events = nullptr;
};

} // namespace tallyro::app
