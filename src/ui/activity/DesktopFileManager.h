#pragma once

#include "ui/activity/FileManagerOpener.h"

namespace tallyro::ui {

// The freedesktop file-manager service over D-Bus (ShowItems, ShowFolders), answered
// asynchronously; without one, the folder (for an item, its enclosing folder) is opened
// through the desktop's URL handler, after a test off the GUI thread that it is a folder.
class DesktopFileManager final : public FileManagerOpener {
public:
    void reveal(const QString &path) override;
    void openFolder(const QString &path) override;

    // The process's one instance.
    static DesktopFileManager &shared();
};

} // namespace tallyro::ui
