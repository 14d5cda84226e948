/*
 * Table-driven tests for a calendar day cell. DayCellModel turns a day's state (recorded totals,
 * estimate, future or no check), with its selection, today and out-of-range flags, into its fill,
 * opacity, number colour, enabled state, drawn layers, spoken text and bold number.
 * DayCellMetrics, Hatching and partialCornerPath give the cell's sizes and shapes. The helpers in
 * the anonymous namespace build a cell for March 7, 2025 with a default scale of 4,000 and set one
 * flag each, so cases compose them, as in selected(today(cellOf(...))). Each table names and
 * prints its cases after their name field through CaseName and printNamedCase.
 */
#include "ui/overview/DayCellModel.h"
#include "ui/overview/Hatching.h"
#include "ui/overview/PartialCorner.h"

#include "CaseName.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace tallyro::ui;
using tallyro::history::ChangeTotals;
using tallyro::history::DayState;
using tallyro::history::EstimateTotals;
using tallyro::history::LocalDay;

namespace {

// Every cell built here falls on this day, which the spoken texts read as Friday, March 7, 2025
// and numberText as "7".
constexpr LocalDay march7{2025, 3, 7};

// Totals are added, freed and count, count defaulting to 3; partial marks a day where some folders
// couldn't be checked, as the spoken text says.
DayState recorded(std::int64_t added, std::int64_t freed, bool partial = false,
                  std::int64_t count = 3)
{
    return DayState::recorded(ChangeTotals{added, freed, count}, partial);
}

// maxMagnitude is the scale that a cell's fill strength is measured against, 4,000 unless given.
DayCellModel cellOf(DayState state, std::int64_t maxMagnitude = 4'000)
{
    DayCellModel cell;
    cell.day = march7;
    cell.state = state;
    cell.maxMagnitude = maxMagnitude;
    return cell;
}

DayCellModel selected(DayCellModel cell)
{
    cell.isSelected = true;
    return cell;
}

DayCellModel outOfRange(DayCellModel cell)
{
    cell.isOutOfRange = true;
    return cell;
}

DayCellModel today(DayCellModel cell)
{
    cell.isToday = true;
    return cell;
}

} // namespace

// One row of the look table: the expected fill colour, its opacity (compared to within 1e-12), the
// number colour and whether the cell is enabled.
struct LookCase {
    const char *name;
    DayCellModel cell;
    ThemeColor fill;
    double opacity;
    ThemeColor number;
    bool enabled;
};

// gtest prints a failing parameter through PrintTo; this prints just the case name.
void PrintTo(const LookCase &example, std::ostream *stream)
{
    printNamedCase(example, stream);
}

class DayCellLook : public testing::TestWithParam<LookCase> {};

TEST_P(DayCellLook, FillStrengthAndNumber)
{
    const LookCase &example = GetParam();
    EXPECT_EQ(example.cell.fillColor(), example.fill);
    EXPECT_NEAR(example.cell.fillOpacity(), example.opacity, 1e-12);
    EXPECT_EQ(example.cell.numberColor(), example.number);
    EXPECT_EQ(example.cell.isEnabled(), example.enabled);
}

// Worked numbers: "largest growth" adds 5,000 and frees 1,000, a net of 4,000, the whole scale,
// and expects 0.88. "quarter reduction" is a net of −1,000, a quarter of 4,000, and expects 0.58.
// An equal add and free, or a scale of 0, gives opacity 1.0. Out-of-range, future and no-check
// cells are rule-coloured and disabled.
INSTANTIATE_TEST_SUITE_P(
    Table, DayCellLook,
    testing::Values(
        LookCase{"largest growth", cellOf(recorded(5'000, 1'000)), ThemeColor::growthFill(), 0.88,
                 ThemeColor::ink(), true},
        LookCase{"quarter reduction", cellOf(recorded(0, 1'000)), ThemeColor::reductionFill(),
                 0.58, ThemeColor::ink(), true},
        LookCase{"net zero", cellOf(recorded(700, 700)), ThemeColor::surfaceHover(), 1.0,
                 ThemeColor::ink(), true},
        LookCase{"no scale", cellOf(recorded(10, 0), 0), ThemeColor::growthFill(), 1.0,
                 ThemeColor::ink(), true},
        LookCase{"recorded before history", outOfRange(cellOf(recorded(0, 1'000))),
                 ThemeColor::reductionFill(), 0.58, ThemeColor::rule(), false},
        LookCase{"selected estimate", selected(cellOf(DayState::estimated({10, 1}))),
                 ThemeColor::ink(), 1.0, ThemeColor::groundWindow(), true},
        LookCase{"estimated", cellOf(DayState::estimated({10, 1})), ThemeColor::surfaceRaised(),
                 0.6, ThemeColor::ink(), true},
        LookCase{"estimated before history", outOfRange(cellOf(DayState::estimated({10, 1}))),
                 ThemeColor::surfaceRaised(), 0.35, ThemeColor::rule(), false},
        LookCase{"future", cellOf(DayState::future()), ThemeColor::surfaceRaised(), 0.35,
                 ThemeColor::rule(), false},
        LookCase{"no check", cellOf(DayState::noCheck()), ThemeColor::surfaceRaised(), 0.6,
                 ThemeColor::inkSecondary(), true},
        LookCase{"no check before history", outOfRange(cellOf(DayState::noCheck())),
                 ThemeColor::surfaceRaised(), 0.35, ThemeColor::rule(), false}),
    CaseName());

// Strength follows the size of the net change alone; its direction only picks the colour.
TEST(DayCellModel, GrowthAndReductionOfOneSizeAreEquallyStrong)
{
    EXPECT_DOUBLE_EQ(cellOf(recorded(2'000, 0)).fillOpacity(),
                     cellOf(recorded(0, 2'000)).fillOpacity());
    EXPECT_NE(cellOf(recorded(2'000, 0)).fillColor(), cellOf(recorded(0, 2'000)).fillColor());
}

// One row of the layer table: a cell, whether it is hovered, and the layers it must draw.
struct LayerCase {
    const char *name;
    DayCellModel cell;
    bool hovering;
    DayCellLayers layers;
};

void PrintTo(const LayerCase &example, std::ostream *stream)
{
    printNamedCase(example, stream);
}

class DayCellLayerTable : public testing::TestWithParam<LayerCase> {};

TEST_P(DayCellLayerTable, DrawsTheLayersOfItsState)
{
    const LayerCase &example = GetParam();
    EXPECT_EQ(example.cell.layers(example.hovering), example.layers);
}

namespace {

// Adds an estimate of 5,000 over 2 files to a recorded cell, which the spoken text reads as about
// 5 KB.
DayCellModel alsoEstimated(DayCellModel cell)
{
    cell.alsoEstimated = EstimateTotals{5'000, 2};
    return cell;
}

// Builds the expected layers from pointers to its bool members: each listed one is set true, the
// rest stay as default-constructed.
DayCellLayers layers(std::initializer_list<bool DayCellLayers::*> present)
{
    DayCellLayers result;
    for (bool DayCellLayers::*layer : present)
        result.*layer = true;
    return result;
}

} // namespace

// In these cases selection removes hatching, the today border and the hover border, but keeps the
// partial marker and the no-check border. Out-of-range and future cells draw nothing, even when
// hovered.
INSTANTIATE_TEST_SUITE_P(
    Table, DayCellLayerTable,
    testing::Values(
        LayerCase{"estimated", cellOf(DayState::estimated({1, 1})), false,
                  layers({&DayCellLayers::hatching})},
        LayerCase{"selected estimated", selected(cellOf(DayState::estimated({1, 1}))), false,
                  layers({})},
        LayerCase{"also estimated", alsoEstimated(cellOf(recorded(1, 0))), false,
                  layers({&DayCellLayers::alsoEstimatedBand})},
        LayerCase{"partial selected", selected(cellOf(recorded(1, 0, true))), true,
                  layers({&DayCellLayers::partialMarker})},
        LayerCase{"no check selected", selected(cellOf(DayState::noCheck())), false,
                  layers({&DayCellLayers::noCheckBorder})},
        LayerCase{"no check before history", outOfRange(cellOf(DayState::noCheck())), true,
                  layers({})},
        LayerCase{"today hovered", today(cellOf(recorded(1, 0))), true,
                  layers({&DayCellLayers::todayBorder, &DayCellLayers::hoverBorder})},
        LayerCase{"today selected", selected(today(cellOf(recorded(1, 0)))), true, layers({})},
        LayerCase{"future hovered", cellOf(DayState::future()), true, layers({})}),
    CaseName());

TEST(DayCellModel, TodayIsBoldAndASelectedPartialMarkerTurnsToPageGround)
{
    EXPECT_TRUE(today(cellOf(DayState::noCheck())).numberIsBold());
    EXPECT_TRUE(selected(today(cellOf(DayState::noCheck()))).numberIsBold());
    EXPECT_FALSE(cellOf(DayState::noCheck()).numberIsBold());
    // An unselected partial marker uses the estimate colour; once selected, it turns to the window
    // ground.
    EXPECT_EQ(cellOf(recorded(1, 0, true)).partialMarkerColor(), ThemeColor::estimate());
    EXPECT_EQ(selected(cellOf(recorded(1, 0, true))).partialMarkerColor(),
              ThemeColor::groundWindow());
    EXPECT_EQ(cellOf(DayState::noCheck()).numberText(), "7");
}

struct SpokenCase {
    const char *name;
    DayCellModel cell;
    const char *text;
};

void PrintTo(const SpokenCase &example, std::ostream *stream)
{
    printNamedCase(example, stream);
}

class DayCellSpoken : public testing::TestWithParam<SpokenCase> {};

TEST_P(DayCellSpoken, DescribesTheDay)
{
    EXPECT_EQ(GetParam().cell.accessibilityText(), QString::fromUtf8(GetParam().text));
}

// Sizes read in steps of 1,000: 2,000,000 added and 500,000 freed read as 2.0 MB, 500 KB and net
// plus 1.5 MB, and estimates of 3,000 as about 3 KB. A count of 1 says "file"; 1,234 says "files"
// with a group separator.
INSTANTIATE_TEST_SUITE_P(
    Table, DayCellSpoken,
    testing::Values(
        SpokenCase{"recorded", cellOf(recorded(2'000'000, 500'000)),
                   "Friday, March 7, 2025. Added 2.0 MB, freed 500 KB, net plus 1.5 MB."},
        SpokenCase{"partial without changes",
                   alsoEstimated(cellOf(recorded(0, 0, true, 0))),
                   "Friday, March 7, 2025. No changes recorded. Some folders couldn't be "
                   "checked. Also estimated from file dates for locations Tallyro wasn't "
                   "checking yet: about 5 KB."},
        SpokenCase{"one estimated file", cellOf(DayState::estimated({3'000, 1})),
                   "Friday, March 7, 2025. Before Tallyro. Estimated from file dates: about "
                   "3 KB in 1 file. Earlier deletions aren't included."},
        SpokenCase{"many estimated files", cellOf(DayState::estimated({3'000, 1'234})),
                   "Friday, March 7, 2025. Before Tallyro. Estimated from file dates: about "
                   "3 KB in 1,234 files. Earlier deletions aren't included."},
        SpokenCase{"future", cellOf(DayState::future()), "Friday, March 7, 2025. Future date."},
        SpokenCase{"no check", cellOf(DayState::noCheck()),
                   "Friday, March 7, 2025. No check recorded for this date."},
        SpokenCase{"before history", outOfRange(cellOf(DayState::noCheck())),
                   "Friday, March 7, 2025. Outside saved history."}),
    CaseName());

TEST(DayCellMetrics, CompactAndRegularSizes)
{
    // The compact and regular sizes differ in aspect ratio, hatching spacing, band height, marker
    // side and number size.
    const DayCellMetrics compact = DayCellMetrics::of(true);
    const DayCellMetrics regular = DayCellMetrics::of(false);
    EXPECT_EQ(compact.aspectRatio, 1.0);
    EXPECT_EQ(regular.aspectRatio, 1.7);
    EXPECT_EQ(std::tuple(compact.hatchingSpacing, compact.bandHeight, compact.markerSide,
                         compact.numberSize),
              std::tuple(4.0, 4.0, 7.0, 11.0));
    EXPECT_EQ(std::tuple(regular.hatchingSpacing, regular.bandHeight, regular.markerSide,
                         regular.numberSize),
              std::tuple(6.0, 6.0, 10.0, 13.0));
}

TEST(Hatching, RisesAtFortyFiveDegreesFromOneHeightToTheLeft)
{
    // Over a 12 by 12 square at (10, 20), spacing 3 yields 8 lines, each a moveTo then a lineTo 12
    // right and 12 up. The first starts at (−2, 32): the bottom edge, one height left of the
    // square.
    const QPainterPath square = Hatching(3).path(QRectF(10, 20, 12, 12));
    std::vector<QPointF> starts;
    for (int index = 0; index < square.elementCount(); ++index) {
        const QPainterPath::Element element = square.elementAt(index);
        if (element.isMoveTo()) {
            starts.emplace_back(element.x, element.y);
            // The element after each moveTo is the end of the line it begins.
            const QPainterPath::Element end = square.elementAt(index + 1);
            EXPECT_DOUBLE_EQ(end.x - element.x, 12);
            EXPECT_DOUBLE_EQ(element.y - end.y, 12);
        }
    }
    ASSERT_EQ(starts.size(), 8u);
    EXPECT_EQ(starts.front(), QPointF(-2, 32));

    // A wide rectangle keeps 45-degree lines: rise equals run.
    const QPainterPath wide = Hatching(4).path(QRectF(0, 0, 40, 6));
    // On a 40 by 6 rectangle a line's run is 6, the height, not the width.
    EXPECT_DOUBLE_EQ(wide.elementAt(1).x - wide.elementAt(0).x, 6);
    // A spacing of 0 is refused with std::invalid_argument.
    EXPECT_THROW(Hatching(0), std::invalid_argument);
}

TEST(PartialCorner, IsTheTriangleAboveTheFallingDiagonal)
{
    // In a 10 by 10 cell the corner is the upper-right half: (8, 2) lies inside, (2, 8) outside,
    // and the path spans the whole cell.
    const QPainterPath corner = partialCornerPath(QRectF(0, 0, 10, 10));
    EXPECT_TRUE(corner.contains(QPointF(8, 2)));
    EXPECT_FALSE(corner.contains(QPointF(2, 8)));
    EXPECT_EQ(corner.boundingRect(), QRectF(0, 0, 10, 10));
}
