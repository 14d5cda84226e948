#pragma once

#include <QString>

namespace tallyro::platform {

// Whether the process that holds a lock (flock) on the file is ending: it was killed, or its
// first thread has ended, while a thread of it is still inside a call that a file system
// which stopped answering has taken. Such a process answers nothing and can't be quit; the
// kernel lets go of its locks once that call returns. False when it can't be told.
bool isLockHeldByEndingProcess(const QString &file);

} // namespace tallyro::platform
