#pragma once

#include "history/FileChange.h"
#include "history/HistorySnapshot.h"
#include "ui/foundation/ThemeColor.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <optional>
#include <vector>

namespace tallyro::ui {

// What the detail sheet of one change shows: its header, its facts and its note.
struct FileDetailContent {
    Q_DECLARE_TR_FUNCTIONS(FileDetailContent)

public:
    struct Fact {
        QString label;
        QString value;

        bool operator==(const Fact &) const = default;
    };

    QString symbol;
    ThemeColor tint = ThemeColor::rule();
    QString title;
    // "Estimated", or the kind of change.
    QString kind;
    std::int64_t bytes = 0;
    std::vector<Fact> facts;
    QString note;
    // The file's (or a roll-up's folder's) absolute path; absent when its location is gone.
    // In its bytes on disk.
    std::optional<QByteArray> fileManagerPath;

    static FileDetailContent make(const history::FileChange &change,
                                  const history::HistorySnapshot &history,
                                  const QString &home = QDir::homePath());
    // "+1.2 MB (1,234,567 bytes)".
    static QString amountText(std::int64_t bytes);
};

} // namespace tallyro::ui
