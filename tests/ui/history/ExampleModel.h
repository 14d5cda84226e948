#pragma once

#include "app/AppModel.h"
#include "example/ExampleHistory.h"
#include "example/ExampleHistorySource.h"
#include "platform/MemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace tallyro::ui {

// A model showing freshly made example history with estimates, its selected day loaded.
class ExampleModel : public ::testing::Test {
protected:
    ExampleModel() { m_model.reloadDetails(); }

    platform::MemoryUserDefaults m_defaults;
    app::AppModel m_model{std::make_shared<example::ExampleHistorySource>(
                              example::ExampleHistory::make(QDateTime::currentDateTimeUtc(),
                                                            QTimeZone::systemTimeZone(), true)),
                          m_defaults};
};

} // namespace tallyro::ui
