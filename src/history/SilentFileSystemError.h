#pragma once

#include "platform/FutureException.h"

#include <QtGlobal>

namespace tallyro::history {

// A walk's file system gave no answer for the walk's silence limit (a drive or a FUSE daemon
// that stopped answering), or a thread of an earlier walk is still waiting inside it.
class SilentFileSystemError : public platform::FutureException<SilentFileSystemError> {
public:
    const char *what() const noexcept override
    {
        return QT_TRANSLATE_NOOP("ErrorText", "The drive isn't answering.");
    }
};

} // namespace tallyro::history
