#pragma once

#include "history/FolderSummary.h"
#include "history/HistorySnapshot.h"
#include "ui/foundation/ThemeColor.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cstdint>

namespace tallyro::ui {

// What a folder row of the explorer shows and says.
struct FolderRowContent {
    Q_DECLARE_TR_FUNCTIONS(FolderRowContent)

public:
    QString symbol;
    ThemeColor tint = ThemeColor::inkSecondary();
    QString name;
    // "~/Projects/site · 3 changes", and its two parts: the row shortens only the path.
    QString detail;
    QString detailPath;
    QString detailCount;
    // "+1.2 MB" and "−45.0 MB"; empty when zero.
    QString addedText;
    QString freedText;
    std::int64_t net = 0;
    QString spoken;
    QString hint;

    // The detail line of a path and a count text.
    static QString detailText(const QString &path, const QString &count);

    static FolderRowContent make(const history::FolderSummary &summary,
                                 const history::HistorySnapshot &history, bool isEstimate,
                                 const QString &home = QDir::homePath());
};

} // namespace tallyro::ui
