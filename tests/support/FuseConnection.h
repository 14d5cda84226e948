#pragma once

#include <QString>

namespace tallyro {

// Opens /dev/fuse and mounts a FUSE file system named `name` at `mountPoint` (made if
// missing) on that connection, as the tests' own FUSE file systems do. `device` is set to
// the connection's descriptor as soon as it is open, for the caller to serve and close.
// Empty once mounted, else why this machine cannot.
QString mountFuseConnection(const QString &mountPoint, const QString &name, int &device);

} // namespace tallyro
