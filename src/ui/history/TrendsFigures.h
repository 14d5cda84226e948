#pragma once

#include "history/HistorySnapshot.h"
#include "ui/foundation/ThemeColor.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <optional>

namespace tallyro::ui {

// The trends page's four figures over a period, and its note on days without a check. Days
// without a check are unknown, never zero: the average divides by the checked days only.
struct TrendsFigures {
    Q_DECLARE_TR_FUNCTIONS(TrendsFigures)

public:
    struct Block {
        QString title;
        QString value;
        ThemeColor color = ThemeColor::ink();
        std::optional<QString> note;

        bool operator==(const Block &) const = default;
    };

    std::array<Block, 4> blocks; // net change, total added, total freed, average daily change
    std::optional<QString> unknownDaysNote;

    static TrendsFigures of(const history::HistorySnapshot::PeriodTotals &period);
    // The net over the checked days in whole bytes, cut toward zero; none without a check.
    static std::optional<std::int64_t> averageDailyChange(
        const history::HistorySnapshot::PeriodTotals &period);
};

} // namespace tallyro::ui
