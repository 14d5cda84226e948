/*
 * Paints a chart key as one row of coloured squares, each followed by its label, using the caption
 * font at the environment's text scale for both measuring and drawing. The accessible name is
 * every label joined by commas. Items are laid out from the left and mirrored for right-to-left
 * interfaces.
 */
#include "ui/history/SwatchKey.h"

#include "ui/foundation/TLText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallyro::ui {

namespace {

constexpr double swatch = 12;
constexpr double swatchGap = 6;
constexpr double itemGap = 16;

} // namespace

SwatchKey::SwatchKey(std::vector<Item> items, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::text), m_items(std::move(items))
{
    QStringList labels;
    for (const Item &item : m_items)
        labels << item.label;
    setAccessibleName(labels.join(u", "_qs));
    // The height is a single line, so the key never takes more vertical space than that.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SwatchKey::sizeHint() const
{
    const QFontMetricsF metrics(textFont(TLText::caption, environment().textScale));
    double width = 0;
    for (const Item &item : m_items)
        width += swatch + swatchGap + metrics.horizontalAdvance(item.label);
    // Items are separated by one fewer gap than their count; three items add 32. The max keeps an
    // empty key from underflowing the unsigned subtraction.
    width += itemGap * double(std::max<std::size_t>(m_items.size(), 1) - 1);
    // The height is whichever is taller, the square or a caption line.
    return QSize(int(std::ceil(width)), int(std::ceil(std::max(swatch, metrics.height()))));
}

void SwatchKey::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont font = textFont(TLText::caption, environment().textScale);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    // Laid out from the left, then mirrored in a right-to-left interface.
    const auto placed = [this](const QRectF &fromLeft) {
        // For example, in a 200-wide key the first square, 0 to 12 from the left, is drawn at 188.
        return isRightToLeft() ? QRectF(width() - fromLeft.right(), fromLeft.y(),
                                        fromLeft.width(), fromLeft.height())
                               : fromLeft;
    };
    double x = 0;
    for (const Item &item : m_items) {
        painter.fillRect(placed(QRectF(x, (height() - swatch) / 2, swatch, swatch)),
                         item.color.resolve(environment(), item.opacity));
        x += swatch + swatchGap;
        const double labelWidth = metrics.horizontalAdvance(item.label);
        painter.setPen(ThemeColor::inkSecondary().resolve(environment()));
        // The extra pixel keeps a label whose measured width is fractional from being clipped.
        painter.drawText(placed(QRectF(x, 0, labelWidth + 1, height())), Qt::AlignVCenter,
                         item.label);
        x += labelWidth + itemGap;
    }
}

} // namespace tallyro::ui
