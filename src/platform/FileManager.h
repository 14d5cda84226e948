#pragma once

#include <QString>

namespace tallyro::platform {

// Shows an item selected in the desktop's file manager, through the freedesktop FileManager1
// service, or opens the folder that holds it where no such service answers. Returns at once
// and reports nothing back; files are never launched.
void showInFileManager(const QString &path);

} // namespace tallyro::platform
