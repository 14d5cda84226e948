#pragma once

#include <QByteArray>

namespace tallyro::ui {

// Shows places in the desktop's file manager. Only folders are opened: revealing an item
// shows it selected in its folder and never launches it.
class FileManagerOpener {
public:
    virtual ~FileManagerOpener() = default;
    // Paths in their bytes on disk.
    virtual void reveal(const QByteArray &path) = 0;
    virtual void openFolder(const QByteArray &path) = 0;
};

} // namespace tallyro::ui
