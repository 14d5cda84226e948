#pragma once

#include "history/ChangeTotals.h"
#include "ui/foundation/ThemeColor.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace tallyro::ui {

// The one line of totals above an explorer's list: the count, then labelled amounts
// ("Added", "Freed", "Net"; for estimates "About" and the approximate size).
struct LevelSummaryContent {
    Q_DECLARE_TR_FUNCTIONS(LevelSummaryContent)

public:
    struct Amount {
        QString label;
        QString value;
        ThemeColor color;

        bool operator==(const Amount &) const = default;
    };

    bool isEstimate = false;
    QString count;
    std::vector<Amount> amounts;

    static LevelSummaryContent make(const history::ChangeTotals &totals, bool isEstimate);
    // Everything in one sentence, for assistive technology.
    QString spoken() const;
};

} // namespace tallyro::ui
