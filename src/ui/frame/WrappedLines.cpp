/*
 * Measures and shortens wrapped text with QTextLayout. `count` lays the text out line by line at a
 * width, and `height` multiplies that count by the font's line spacing. `fitted` searches for the
 * smallest middle cut that keeps the text within a line limit.
 */
#include "ui/frame/WrappedLines.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace tallyro::ui::WrappedLines {

namespace {

constexpr QChar ellipsis(0x2026);

QTextOption wrapping()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

QString cutInMiddle(const QString &text, qsizetype removed)
{
    const qsizetype kept = text.size() - removed;
    // The extra kept character goes to the head. Keeping 5 characters of "abcdefgh" gives
    // "abc…gh".
    const qsizetype head = (kept + 1) / 2;
    return text.left(head) + ellipsis + text.right(kept - head);
}

} // namespace

int count(const QString &text, const QFont &font, qreal width)
{
    // An empty text still counts as one line, so its height is one line spacing rather than zero.
    if (text.isEmpty())
        return 1;
    QTextLayout layout(text, font);
    layout.setTextOption(wrapping());
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Widths below 1, zero included, are raised to 1 before each line is laid out.
        line.setLineWidth(std::max<qreal>(width, 1));
        ++lines;
    }
    layout.endLayout();
    return lines;
}

qreal height(const QString &text, const QFont &font, qreal width)
{
    return QFontMetricsF(font).lineSpacing() * count(text, font, width);
}

QString fitted(const QString &text, const QFont &font, qreal width, int maxLines)
{
    if (count(text, font, width) <= maxLines)
        return text;
    // The fewest characters taken out of the middle that let the rest fit.
    qsizetype fewest = 1;
    qsizetype most = text.size();
    // This is a binary search over how many characters to remove. `most` starts at the whole
    // length, which leaves only the ellipsis. For example, if removing 4 fits but removing 3 does
    // not, the result removes 4.
    while (fewest < most) {
        const qsizetype removed = fewest + (most - fewest) / 2;
        if (count(cutInMiddle(text, removed), font, width) <= maxLines)
            most = removed;
        else
            fewest = removed + 1;
    }
    return cutInMiddle(text, most);
}

} // namespace tallyro::ui::WrappedLines
