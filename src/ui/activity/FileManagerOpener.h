#pragma once

#include <QString>

namespace tallyro::ui {

// Shows places in the desktop's file manager. Only folders are opened: revealing an item
// shows it selected in its folder and never launches it.
class FileManagerOpener {
public:
    virtual ~FileManagerOpener() = default;
    virtual void reveal(const QString &path) = 0;
    virtual void openFolder(const QString &path) = 0;
};

} // namespace tallyro::ui
