#pragma once

#include "history/DayState.h"
#include "history/EstimateTotals.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <optional>

namespace tallyro::ui {

// The texts of the daily statement for one day state, computed without a window. Which of
// them the panel shows follows the state's kind alone.
struct DailyStatementContent {
    Q_DECLARE_TR_FUNCTIONS(DailyStatementContent)

public:
    history::DayState::Kind kind = history::DayState::Kind::noCheck;
    // Recorded days.
    std::int64_t net = 0;
    std::int64_t added = 0;
    std::int64_t freed = 0;
    QString countLine;
    std::optional<QString> partialNote;
    std::optional<QString> alsoEstimatedNote;
    // Estimated days.
    QString estimateAmount;
    QString estimateFilesLine;
    // Future days and days without a check.
    QString message;

    // `alsoEstimated` is the estimate of locations not yet checked on a recorded day.
    static DailyStatementContent of(const history::DayState &state,
                                    const std::optional<history::EstimateTotals> &alsoEstimated,
                                    const QLocale &locale = QLocale());
    // "1 recorded change", "1,234 recorded changes".
    static QString countLineOf(std::int64_t count, const QLocale &locale = QLocale());
    // Whether the panel lists the day's folders: only days with a check or an estimate do.
    bool showsFolders() const;
};

} // namespace tallyro::ui
