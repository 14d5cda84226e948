/*
 * Splits and compares relative and absolute paths as raw bytes, and picks the folder a change is
 * credited to in contributor lists.
 */
#include "history/RelativePath.h"

#include "history/FolderGrouping.h"

#include <QString>

namespace tallyro::history {

namespace {

constexpr int contributorDepth = 2;

} // namespace

std::pair<QByteArray, QByteArray> splitRelativePath(const QByteArray &relativePath)
{
    const qsizetype slash = relativePath.lastIndexOf('/');
    if (slash < 0)
        return {QByteArray(), relativePath};
    return {relativePath.left(slash), relativePath.mid(slash + 1)};
}

QByteArray pathBelow(const QByteArray &folder, const QByteArray &place)
{
    QByteArray prefix = folder;
    if (!prefix.endsWith('/'))
        prefix.append('/');
    // A place equal to the folder gives empty. The added slash keeps "/a/bc" from counting as
    // below "/a/b".
    if (place.size() <= prefix.size() || !place.startsWith(prefix))
        return {};
    return place.mid(prefix.size());
}

QByteArray contributorFolder(const QByteArray &folder)
{
    if (folder.isEmpty())
        return folder;
    // For "x/y/z", the first pass ends at index 1 and the second at index 3, giving "x/y". When
    // "x" passes isPackageComponent, the loop stops at index 1 and gives "x". A folder of one
    // component, such as "x", ends at its size and comes back whole.
    qsizetype end = -1;
    for (int depth = 0; depth < contributorDepth; ++depth) {
        const qsizetype start = end + 1;
        const qsizetype slash = folder.indexOf('/', start);
        end = slash < 0 ? folder.size() : slash;
        // The package test only reads the extension; the key keeps the original bytes.
        if (end == folder.size()
            || isPackageComponent(QString::fromUtf8(folder.mid(start, end - start))))
            break;
    }
    return folder.left(end);
}

} // namespace tallyro::history
