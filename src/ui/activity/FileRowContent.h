#pragma once

#include "history/FileChange.h"
#include "history/HistorySnapshot.h"
#include "ui/foundation/ThemeColor.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace tallyro::ui {

// What a file row of the explorer shows and says.
struct FileRowContent {
    Q_DECLARE_TR_FUNCTIONS(FileRowContent)

public:
    QString symbol;
    ThemeColor tint = ThemeColor::rule();
    QString name;
    // The file's folder; shown only where files of many folders are listed together.
    QString folderLine;
    bool isEstimate = false;
    QString kindTitle;
    QString kindSymbol;
    // The short time of the check that saw it; empty for estimates.
    QString time;
    QString spoken;
    QString hint;

    static FileRowContent make(const history::FileChange &change,
                               const history::HistorySnapshot &history,
                               const QString &home = QDir::homePath());
    // A roll-up of smaller files, or a change without a name.
    static bool isRollUp(const history::FileChange &change);
    // The file's name from its bytes on one line, or the roll-up's wording.
    static QString shownName(const history::FileChange &change);
    static QString kindTitleOf(history::ChangeAction action);
    static ThemeColor tintOf(std::int64_t byteDelta);
    // The date omitted, the time in the locale's short style.
    static QString shortTime(const QDateTime &instant);
};

} // namespace tallyro::ui
