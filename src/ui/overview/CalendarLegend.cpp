/*
 * Draws the calendar's key: a swatch and label for each kind of day, with "Estimated" added only
 * on request. Entries go in one row when the width allows and in a column otherwise.
 * heightForWidth and paintEvent both use arrangement(), so the height matches the layout painted,
 * and the size hints offer the row as preferred and the column as minimum. Painting works in
 * leading-edge coordinates and mirrors each rectangle for right-to-left layouts.
 */
#include "ui/overview/CalendarLegend.h"

#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/frame/FirstFit.h"
#include "ui/overview/CellMarks.h"
#include "ui/overview/PartialCorner.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <cmath>

namespace tallyro::ui {

namespace {

constexpr double swatchSide = 12;
constexpr double swatchGap = 6;
constexpr double rowSpacing = 16;
constexpr double columnSpacing = 6;
constexpr double cornerSide = 6;
constexpr double hatchingSpacing = 3;

} // namespace

CalendarLegend::CalendarLegend(bool showsEstimated, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group), m_entries(entries(showsEstimated))
{
    setObjectName(QStringLiteral("calendarLegend"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(tr("Calendar key"));
    QStringList labels;
    for (const Entry &entry : m_entries)
        labels << entry.label;
    // The swatches are only painted, so assistive technology gets the labels as a comma-separated
    // description.
    setAccessibleDescription(labels.join(QStringLiteral(", ")));
}

std::vector<CalendarLegend::Entry> CalendarLegend::entries(bool showsEstimated)
{
    std::vector<Entry> list{
        {tr("Growth"), Swatch::growth},
        {tr("Reduction"), Swatch::reduction},
        {tr("No change"), Swatch::noChange},
        {tr("No check"), Swatch::noCheck},
        {tr("Partly checked"), Swatch::partlyChecked},
    };
    if (showsEstimated)
        list.push_back({tr("Estimated"), Swatch::estimated});
    return list;
}

QFont CalendarLegend::font() const
{
    return textFont(TLText::caption, environment().textScale);
}

double CalendarLegend::itemWidth(const Entry &entry) const
{
    // The swatch, the gap and the label: a label 40 wide gives 12 + 6 + 40 = 58.
    return swatchSide + swatchGap + QFontMetricsF(font()).horizontalAdvance(entry.label);
}

double CalendarLegend::rowWidth() const
{
    double width = 0;
    for (const Entry &entry : m_entries)
        width += itemWidth(entry);
    // entries() always yields five or six items, so size − 1 is at least 4 and never wraps around.
    return width + rowSpacing * double(m_entries.size() - 1);
}

double CalendarLegend::lineHeight() const
{
    // A line is as tall as the swatch or the text, whichever is taller.
    return std::max(swatchSide, QFontMetricsF(font()).height());
}

double CalendarLegend::columnWidth() const
{
    double widest = 0;
    for (const Entry &entry : m_entries)
        widest = std::max(widest, itemWidth(entry));
    return widest;
}

CalendarLegend::Arrangement CalendarLegend::arrangement(int width) const
{
    const std::vector<int> idealWidths{int(std::ceil(rowWidth())),
                                       int(std::ceil(columnWidth()))};
    // Index 0, the row's width, picks the row; any other result from firstFitting falls back to
    // the column.
    return firstFitting(idealWidths, width) == 0 ? Arrangement::row : Arrangement::column;
}

QSize CalendarLegend::sizeHint() const
{
    const int width = int(std::ceil(rowWidth()));
    // The preferred size is the full row; the minimum is the widest entry, which forces the
    // column.
    return QSize(width, heightForWidth(width));
}

QSize CalendarLegend::minimumSizeHint() const
{
    const int width = int(std::ceil(columnWidth()));
    return QSize(width, heightForWidth(width));
}

int CalendarLegend::heightForWidth(int width) const
{
    if (arrangement(width) == Arrangement::row)
        return int(std::ceil(lineHeight()));
    const auto count = double(m_entries.size());
    // For example, six entries with a line height of 16 give 6·16 + 5·6 = 126.
    return int(std::ceil(count * lineHeight() + (count - 1) * columnSpacing));
}

void CalendarLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const bool inRow = arrangement(width()) == Arrangement::row;
    const double height = lineHeight();
    // Laid out from the leading edge, then mirrored in a right-to-left layout.
    const auto visual = [this](const QRectF &logical) {
        // Mirrored across the widget: in a widget 200 wide, a rectangle spanning 0–12 is drawn at
        // 188–200.
        return isRightToLeft() ? QRectF(width() - logical.right(), logical.y(), logical.width(),
                                        logical.height())
                               : logical;
    };
    QPointF origin(0, 0);
    for (const Entry &entry : m_entries) {
        const QRectF frame(origin.x(), origin.y() + (height - swatchSide) / 2, swatchSide,
                           swatchSide);
        paintSwatch(painter, visual(frame), entry.swatch);
        painter.setPen(ThemeColor::inkSecondary().resolve(environment()));
        const QRectF label(frame.right() + swatchGap, origin.y(),
                           itemWidth(entry) - swatchSide - swatchGap, height);
        painter.drawText(visual(label), Qt::AlignLeft | Qt::AlignVCenter, entry.label);
        // A row advances by the item's width plus 16; a column advances by the line height plus 6.
        if (inRow)
            origin.rx() += itemWidth(entry) + rowSpacing;
        else
            origin.ry() += height + columnSpacing;
    }
}

void CalendarLegend::paintSwatch(QPainter &painter, const QRectF &frame, Swatch swatch) const
{
    const ViewEnvironment &env = environment();
    switch (swatch) {
    case Swatch::growth:
        painter.fillRect(frame, ThemeColor::growthFill().resolve(env));
        return;
    case Swatch::reduction:
        painter.fillRect(frame, ThemeColor::reductionFill().resolve(env));
        return;
    case Swatch::noChange:
        painter.fillRect(frame, ThemeColor::surfaceHover().resolve(env));
        return;
    case Swatch::noCheck:
        // "No check" is only an outlined cell, with no fill.
        strokeCellBorder(painter, frame, ThemeColor::rule().resolve(env), 1, true);
        return;
    case Swatch::partlyChecked:
        painter.fillRect(frame, ThemeColor::surfaceHover().resolve(env));
        // A hover-coloured cell with a 6-pixel corner in the estimate colour at its top-right.
        painter.fillPath(partialCornerPath(QRectF(frame.right() - cornerSide, frame.top(),
                                                  cornerSide, cornerSide)),
                         ThemeColor::estimate().resolve(env));
        return;
    case Swatch::estimated:
        painter.fillRect(frame, ThemeColor::surfaceRaised().resolve(env));
        // A raised fill crossed by growth-coloured hatching spaced 3 apart.
        strokeHatching(painter, frame, hatchingSpacing, ThemeColor::growthFill().resolve(env));
        return;
    }
}

} // namespace tallyro::ui
