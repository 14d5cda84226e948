#pragma once

#include "history/DayRange.h"
#include "history/HistorySnapshot.h"
#include "history/LocationScope.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace tallyro::app {

// What one statement export covers, with the counts of the snapshot it was made from.
// Taken once and never refreshed; the run reads its rows afresh.
struct ExportPlan {
    QUuid id;
    history::DayRange days;
    history::LocationScope scope;
    QString scopeName;
    std::int64_t recordCount = 0;
    std::int64_t estimateFiles = 0;
    bool isExample = false;

    bool operator==(const ExportPlan &) const = default;

    // The recorded changes and estimated files of one day in the snapshot.
    static ExportPlan forDay(const history::HistorySnapshot &snapshot, history::LocalDay day,
                             const history::LocationScope &scope, const QString &scopeName,
                             bool isExample);
    static ExportPlan forPeriod(const history::HistorySnapshot &snapshot,
                                const history::DayRange &days,
                                const history::LocationScope &scope, const QString &scopeName,
                                bool isExample);

    // The plan in one paragraph, shown before the file is chosen.
    QString summary(const QLocale &locale = QLocale()) const;

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(ExportPlan)
};

} // namespace tallyro::app
