#include "ui/frame/WidthClass.h"

#include <algorithm>

namespace tallyro::ui {

namespace {
constexpr double wideContentWidth = 1180;
constexpr double mediumContentWidth = 860;
// Widths that reach a boundary only through rounding, such as 1385.6 at scale 1.12, still
// reach it.
constexpr double rounding = 1e-6;
} // namespace

double usableWidth(double pageWidth, double scrollerReserve)
{
    return std::max(pageWidth - scrollerReserve, 0.0);
}

WidthClass widthClassFor(double usableWidth, double textScale)
{
    double content = usableWidth - 2 * pageSidePadding;
    if (textScale > 1)
        content /= textScale;
    if (content + rounding >= wideContentWidth)
        return WidthClass::wide;
    if (content + rounding >= mediumContentWidth)
        return WidthClass::medium;
    return WidthClass::narrow;
}

} // namespace tallyro::ui
