#pragma once

#include <QString>

#include <functional>
#include <system_error>

namespace tallyro::platform {

// The folder that holds the history database: $XDG_DATA_HOME/Tallyro
// (~/.local/share/Tallyro when the variable is unset). It is not created here.
QString defaultDataFolder();

// Whether the path names the default data folder, through links or not.
bool isDefaultDataFolder(const QString &path);

// Makes a folder of files only their owner may read. A new folder gets mode 0700 whatever
// the umask (missing parents get the usual modes). An existing folder of this user loses
// its group and other permissions only when narrowsExisting: a folder the user chose may
// be shared on purpose. Its regular files of this user that isOwnFile picks always lose
// them. Nothing outside the folder changes.
[[nodiscard]] std::error_code
preparePrivateFolder(const QString &path, bool narrowsExisting,
                     const std::function<bool(const QString &)> &isOwnFile);

// Creates an empty file with mode 0600 whatever the umask, so that what is later written
// to it is never readable by others. An existing file is left as it is.
[[nodiscard]] std::error_code createPrivateFile(const QString &path);

} // namespace tallyro::platform
