#pragma once

namespace tallyro::ui {

// How much room a page has: pages choose their arrangements (columns, side by side, stacked)
// from it.
enum class WidthClass { narrow, medium, wide };

// The column's two side paddings, taken from the usable width before it is classed.
inline constexpr double pageSidePadding = 32;

// The width a page can use: its own width less what a permanently shown scroll bar takes,
// never below 0.
double usableWidth(double pageWidth, double scrollerReserve);

// The class of a usable width at a text scale: a larger text scale reaches the narrower
// classes sooner; scales of 1 and below leave the width as it is.
WidthClass widthClassFor(double usableWidth, double textScale);

} // namespace tallyro::ui
