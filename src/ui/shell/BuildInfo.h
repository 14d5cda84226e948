#pragma once

#include <QString>

#include <optional>

namespace tallyro::shell {

// What a build says about itself: its version, the commit it was built from and its
// copyright line. Any of them may be empty.
struct BuildInfo {
    QString version;
    QString build;
    QString copyright;

    // The running build's own information.
    static BuildInfo current();

    // "0.1.0 (1a2b3c4)", an em dash for a missing part.
    QString versionText() const;
    // The same after "Version ".
    QString labelledVersionText() const;
    // None when empty.
    std::optional<QString> copyrightText() const;
};

} // namespace tallyro::shell
