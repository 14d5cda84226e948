#pragma once

#include "FakeUpdater.h"

#include "app/AppModel.h"
#include "app/LoginItemControlling.h"
#include "app/UpdateController.h"
#include "example/ExampleHistory.h"
#include "example/ExampleHistorySource.h"
#include "platform/MemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <memory>

namespace tallyro::shell {

// A login item whose status the test sets, and which fails when told to.
class FakeLoginItem final : public app::LoginItemControlling {
public:
    app::LoginItemStatus current = app::LoginItemStatus::disabled();
    std::optional<QString> failure;

    app::LoginItemStatus status() const override { return current; }
    void setEnabled(bool enabled) override
    {
        if (failure)
            throw std::runtime_error(failure->toStdString());
        current = enabled ? app::LoginItemStatus::enabled() : app::LoginItemStatus::disabled();
    }
};

// Models for the shell's windows: example history, settings kept in memory.
class ShellWindowsFixture : public ::testing::Test {
protected:
    std::unique_ptr<app::AppModel> exampleModel()
    {
        auto example = std::make_shared<example::ExampleHistorySource>(
            example::ExampleHistory::make(QDateTime::currentDateTimeUtc(),
                                          QTimeZone::systemTimeZone(), true));
        return std::make_unique<app::AppModel>(example, m_defaults);
    }

    // A model with no history at all, reading the same settings.
    std::unique_ptr<app::AppModel> emptyModel()
    {
        return std::make_unique<app::AppModel>(nullptr, m_defaults);
    }

    // Updates offered from updates.example.com through a fake framework.
    static std::unique_ptr<app::UpdateController>
    availableUpdates(std::shared_ptr<app::FakeUpdaterState> state =
                         std::make_shared<app::FakeUpdaterState>())
    {
        const QVariantMap settings{
            {app::UpdateController::feedAddressKey,
             QStringLiteral("https://updates.example.com/feed.xml")},
            {app::UpdateController::signingKeyKey, QStringLiteral("key")}};
        return std::make_unique<app::UpdateController>(true, settings,
                                                       app::FakeUpdater::factory(state));
    }

    static std::unique_ptr<app::UpdateController> unconfiguredUpdates()
    {
        return std::make_unique<app::UpdateController>(true, QVariantMap());
    }

    platform::MemoryUserDefaults m_defaults;
};

} // namespace tallyro::shell
