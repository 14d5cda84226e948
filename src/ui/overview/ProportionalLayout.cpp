/*
 * Implements a single-row QLayout whose item widths come from fixed ratios rather than from size
 * hints. widths does the arithmetic, frames turns the widths into positioned rectangles, and
 * setGeometry rounds those rectangles onto the items. heightForWidth reuses widths to find the
 * tallest item, and sizeHint asks it at unspecifiedWidth. The layout owns its QLayoutItems and
 * deletes them when it is destroyed.
 */
#include "ui/overview/ProportionalLayout.h"

#include <algorithm>
#include <cmath>

namespace tallyro::ui {

namespace {

// This is the floor for the ratio total: all-zero ratios then give zero widths instead of a
// division by zero.
constexpr double smallestTotal = 0.0001;

int heightAt(QLayoutItem *item, int width)
{
    // Items such as wrapping text report their height through heightForWidth; other items fall
    // back to their size hint.
    if (item->hasHeightForWidth())
        return item->heightForWidth(width);
    return item->sizeHint().height();
}

} // namespace

ProportionalLayout::ProportionalLayout(std::vector<double> ratios, double spacing,
                                       QWidget *parent)
    : QLayout(parent), m_ratios(std::move(ratios)), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

ProportionalLayout::~ProportionalLayout()
{
    // Deleting a QLayoutItem doesn't delete the widget it wraps, so the widgets outlive the
    // layout.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

std::vector<double> ProportionalLayout::widths(const std::vector<double> &ratios,
                                               double spacing, std::size_t count, double width)
{
    const std::size_t used = std::min(count, ratios.size());
    if (used == 0)
        return {};
    double total = 0;
    for (std::size_t index = 0; index < used; ++index)
        total += ratios[index];
    // Gaps are reserved for all count items, even those without a ratio. With ratios 45, 30 and
    // 25, spacing 28 and three items across 1000, 944 is left, which gives 424.8, 283.2 and 236.
    const double available = std::max(width - spacing * double(count - 1), 0.0);
    const double divisor = total <= smallestTotal ? smallestTotal : total;
    std::vector<double> result;
    for (std::size_t index = 0; index < used; ++index)
        result.push_back(available * ratios[index] / divisor);
    return result;
}

std::vector<QRectF> ProportionalLayout::frames(const std::vector<double> &ratios,
                                               double spacing, std::size_t count,
                                               const QRectF &bounds)
{
    std::vector<QRectF> result;
    double x = bounds.left();
    for (const double width : widths(ratios, spacing, count, bounds.width())) {
        result.emplace_back(x, bounds.top(), width, bounds.height());
        // Each frame starts one spacing past the end of the previous one.
        x += width + spacing;
    }
    return result;
}

void ProportionalLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *ProportionalLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *ProportionalLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int ProportionalLayout::count() const
{
    return int(m_items.size());
}

int ProportionalLayout::heightForWidth(int width) const
{
    const std::vector<double> itemWidths =
        widths(m_ratios, m_spacing, std::size_t(m_items.size()), width);
    int height = 0;
    for (std::size_t index = 0; index < itemWidths.size(); ++index)
        height = std::max(height, heightAt(m_items[qsizetype(index)],
                                           int(std::floor(itemWidths[index]))));
    return height;
}

QSize ProportionalLayout::sizeHint() const
{
    // No width is proposed here, so the height is measured at unspecifiedWidth, and the hint
    // reports that width.
    return {int(unspecifiedWidth), heightForWidth(int(unspecifiedWidth))};
}

QSize ProportionalLayout::minimumSize() const
{
    // A zero minimum lets the row shrink to any width; widths clamps the space left at 0.
    return {0, 0};
}

void ProportionalLayout::setGeometry(const QRect &rect)
{
    // The base call records rect, as QLayout::geometry() later reports it.
    QLayout::setGeometry(rect);
    const std::vector<QRectF> placed =
        frames(m_ratios, m_spacing, std::size_t(m_items.size()), QRectF(rect));
    for (std::size_t index = 0; index < placed.size(); ++index) {
        // Edges rounded one by one, so the gaps stay even and the row ends at its edge.
        const QRectF &frame = placed[index];
        // Across 0 to 1000 the first frame spans 0 to 424.8, which rounds to 0 to 425. The second
        // spans 452.8 to 736 and becomes 453 to 736, and the last, 764 to 1000, stays as it is.
        const int left = int(std::lround(frame.left()));
        const int right = int(std::lround(frame.right()));
        m_items[qsizetype(index)]->setGeometry(QRect(left, rect.top(), right - left,
                                                     rect.height()));
    }
}

} // namespace tallyro::ui
