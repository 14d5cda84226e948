/*
 * Test base that builds an AppModel over example history, generated from the current UTC time and
 * the system time zone, with settings held in memory by the fixture.
 */
#pragma once

#include "app/AppModel.h"
#include "example/ExampleHistory.h"
#include "example/ExampleHistorySource.h"
#include "platform/MemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <memory>

namespace tallyro::ui {

// Models for the frame's views; the example model shows freshly generated example history.
class FrameModelFixture : public ::testing::Test {
protected:
    std::unique_ptr<app::AppModel> exampleModel()
    {
        auto example = std::make_shared<example::ExampleHistorySource>(
            example::ExampleHistory::make(QDateTime::currentDateTimeUtc(),
                                          QTimeZone::systemTimeZone(), true));
        // Each call makes a new model, but all of them are handed the fixture's single defaults
        // store.
        return std::make_unique<app::AppModel>(example, m_defaults);
    }

    platform::MemoryUserDefaults m_defaults;
};

} // namespace tallyro::ui
