#pragma once

#include <QByteArray>

#include <functional>

#include <sys/types.h>

namespace tallyro::history {

// A user and group id that no account or group of this machine has.
uid_t unusedUserID();

// Only root can give up root.
bool canRunAsUnusedUser();

// Runs body in a forked child that has given up root for good (no supplementary groups,
// unusedUserID() as user and group) and returns what body returned. Test assertions made
// in the child are never seen: body reports through what it returns, and an exception or
// a crash in the child fails the calling test.
QByteArray runAsUnusedUser(const std::function<QByteArray()> &body);

// Makes openat2(2) fail with EPERM in the calling process and the threads it starts from
// then on, as an older container's seccomp profile does: walks there open each folder one
// name at a time. For a forked child only: it cannot be undone.
void refuseOpenat2();

} // namespace tallyro::history
