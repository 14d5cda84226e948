#pragma once

#include "platform/FutureException.h"

namespace tallyro::history {

// Why a location's tree could not be walked at all.
class ScanError : public platform::FutureException<ScanError> {
public:
    enum class Kind {
        missing,      // absent, not a folder, unlistable, or replaced during the walk
        accessDenied, // refused for lack of permission
    };

    explicit ScanError(Kind kind) : m_kind(kind) {}

    Kind kind() const noexcept { return m_kind; }
    bool operator==(const ScanError &other) const noexcept { return m_kind == other.m_kind; }

    const char *what() const noexcept override;

private:
    Kind m_kind;
};

} // namespace tallyro::history
