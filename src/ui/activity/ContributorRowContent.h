#pragma once

#include "history/FolderSummary.h"
#include "history/HistorySnapshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cstdint>
#include <vector>

namespace tallyro::ui {

// What one row of a contributors list shows: the folder's name, where it lies, its net change.
struct ContributorRowContent {
    Q_DECLARE_TR_FUNCTIONS(ContributorRowContent)

public:
    QString name;
    QString place;
    std::int64_t net = 0;
    QString spoken;
    QString hint;

    static ContributorRowContent make(const history::FolderSummary &contributor,
                                      const history::HistorySnapshot &history,
                                      const QString &home = QDir::homePath());
    // The list's one bar scale: the largest net magnitude, 0 for an empty list.
    static std::int64_t maxMagnitude(const std::vector<history::FolderSummary> &contributors);
};

} // namespace tallyro::ui
