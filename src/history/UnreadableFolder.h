#pragma once

#include <QByteArray>

#include <compare>

namespace tallyro::history {

// A folder (or an entry whose status could not be read) that a walk could not look into.
struct UnreadableFolder {
    QByteArray relativePath; // file name bytes below the root, joined with "/"
    bool isPermission = false; // at least one failure there was a permission denial

    auto operator<=>(const UnreadableFolder &) const = default;
};

} // namespace tallyro::history
