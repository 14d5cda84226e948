#include "ui/activity/PathCountFit.h"

#include "ui/activity/FolderRowContent.h"

namespace tallyro::ui {

QString fitPathBeforeCount(const QString &path, const QString &count,
                           const QFontMetricsF &metrics, qreal width)
{
    const QString whole = FolderRowContent::detailText(path, count);
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    const qreal rest = metrics.horizontalAdvance(FolderRowContent::detailText(QString(), count));
    // Kerning across the joins can make the composed line a little wider than its parts, so
    // the path's share shrinks until the whole line fits.
    for (qreal pathWidth = width - rest; pathWidth > 0; pathWidth -= 1) {
        const QString shortPath = metrics.elidedText(path, Qt::ElideMiddle, pathWidth);
        // A path cut down to its ellipsis says nothing: the count stands alone then.
        if (shortPath.isEmpty() || shortPath == QString(QChar(0x2026)))
            break;
        const QString line = FolderRowContent::detailText(shortPath, count);
        if (metrics.horizontalAdvance(line) <= width)
            return line;
    }
    return count;
}

} // namespace tallyro::ui
