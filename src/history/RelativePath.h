#pragma once

#include <QByteArray>

#include <utility>

namespace tallyro::history {

// A stored relative path ("a/b/c.txt") as its folder ("a/b", empty directly in the
// root) and its name ("c.txt"). Bytes stay bytes: names need not be valid UTF-8.
std::pair<QByteArray, QByteArray> splitRelativePath(const QByteArray &relativePath);

// The place's path relative to the folder, or empty when it is not inside it. Both are
// clean absolute paths, matched by whole components.
QByteArray pathBelow(const QByteArray &folder, const QByteArray &place);

// The folder a change in `folder` is attributed to in contributor lists: at most its
// first two components, ending early after a package folder.
QByteArray contributorFolder(const QByteArray &folder);

} // namespace tallyro::history
