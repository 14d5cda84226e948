#pragma once

#include "ui/activity/PathFacts.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace tallyro::ui {

// The file-manager item a folder menu, a file menu or a detail sheet offers, decided from
// facts gathered once when it opened. Only folders are ever opened: revealing shows an item
// selected in its folder and never launches it.
struct FileManagerChoice {
    Q_DECLARE_TR_FUNCTIONS(FileManagerChoice)

public:
    enum class Action { none, reveal, openFolder };

    // Empty when nothing is offered.
    QString title;
    bool enabled = false;
    Action action = Action::none;
    // In its bytes on disk.
    QByteArray path;
    // The line shown with the item: why it is disabled, or that the file is gone.
    QString note;

    bool isOffered() const { return !title.isEmpty(); }

    // Offered without testing that the folder still exists.
    static FileManagerChoice forFolder(bool isExample, const std::optional<QByteArray> &path);
    // `path` is absent when the change's location is unknown; `facts` come from probing it.
    static FileManagerChoice forFile(bool isExample, const std::optional<QByteArray> &path,
                                     bool isRollUp, const PathFacts &facts);
    static FileManagerChoice forDetailSheet(bool isExample,
                                            const std::optional<QByteArray> &path,
                                            const PathFacts &facts);
    // Whether the choice needs the file system at all: not in the example, nor without a path.
    static bool needsFacts(bool isExample, const std::optional<QByteArray> &path)
    {
        return !isExample && path.has_value();
    }
};

} // namespace tallyro::ui
