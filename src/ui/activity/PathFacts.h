#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <optional>

namespace tallyro::ui {

// What the file system said about a path when a menu or a sheet opened: whether something
// exists there and, when not, the nearest folder above it that still does.
struct PathFacts {
    bool exists = false;
    std::optional<QByteArray> nearestFolder;

    bool operator==(const PathFacts &) const = default;

    // Asks the file system about a path in its bytes on disk; blocks on a hung mount, so
    // never call it on the GUI thread.
    static PathFacts probe(const QByteArray &path);
    // The same on a worker thread.
    static QFuture<PathFacts> probeLater(const QByteArray &path);
};

} // namespace tallyro::ui
