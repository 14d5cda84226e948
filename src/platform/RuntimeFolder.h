#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace tallyro::platform {

// A folder for this user's sockets that no other user can create, replace or list:
// $XDG_RUNTIME_DIR when it is such a folder, else <fallbackBase>/tallyro-<uid>, made here
// with mode 0700. TMPDIR plays no part, so every process of the user finds the same folder.
// None when neither is private to the user.
std::optional<QString> privateRuntimeFolder(const QProcessEnvironment &environment,
                                            const QString &fallbackBase = QStringLiteral("/tmp"));

// Whether path is a folder itself (not a link to one), owned by this user, that no group or
// other user may enter.
bool isPrivateFolder(const QString &path);

} // namespace tallyro::platform
