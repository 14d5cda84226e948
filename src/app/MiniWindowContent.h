#pragma once

#include "app/CheckActivity.h"
#include "history/ChangeTotals.h"
#include "history/DayState.h"
#include "history/LocationRecord.h"
#include "platform/SystemTimeZone.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace tallyro::app {

class AppModel;

// What the mini window shows, worked out from the model's state.
struct MiniWindowContent {
    // Today's totals when today is recorded (partial or not).
    std::optional<history::ChangeTotals> totals;
    // The caption under the dash when there are no totals.
    QString emptyCaption;
    QString status;

    bool operator==(const MiniWindowContent &) const = default;

    static MiniWindowContent make(const std::optional<history::DayState> &ownToday,
                                  bool hasStore, const std::optional<CheckActivity> &checking,
                                  bool checksPaused,
                                  const std::vector<history::LocationRecord> &activeRecords,
                                  const QLocale &locale = QLocale(),
                                  const QTimeZone &zone = platform::SystemTimeZone::current());
    static MiniWindowContent of(const AppModel &model);

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(MiniWindowContent)
};

} // namespace tallyro::app
