/*
 * Tests foundation controls: pure width and colour helpers behind meters and bars, button style
 * appearance by state, button hit areas, underline segments and their fade, signed byte text,
 * environment inheritance, and what assistive technology reads. The helper tests are table-driven
 * over edge cases such as zero scales, negative amounts and extreme integers. Widget tests show
 * real widgets and click them with QTest, so they need a running QApplication.
 */
#include "ui/foundation/BrandLockup.h"
#include "ui/foundation/CutCornerShape.h"
#include "ui/foundation/Hairline.h"
#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/NetBar.h"
#include "ui/foundation/PrimaryActionStyle.h"
#include "ui/foundation/RowButtonStyle.h"
#include "ui/foundation/SecondaryActionStyle.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/SignedBytes.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/StyledText.h"
#include "ui/foundation/UnderlineSegment.h"
#include "ui/foundation/UnderlineSegments.h"
#include "ui/foundation/UsageMeter.h"
#include "ui/foundation/VolumeBar.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QTest>

#include <limits>

using namespace tallyro::ui;

TEST(CutCornerShape, CutIsLimitedByHalfTheSides)
{
    // A cut of 7 in a 10 by 6 rectangle is limited to half the shorter side, 3: the first point
    // sits 3 along the top edge and the third 3 down the side.
    const QPainterPath path = CutCornerShape{7}.pathIn(QRectF(0, 0, 10, 6));
    EXPECT_EQ(path.elementAt(0).x, 3);
    EXPECT_EQ(path.elementAt(2).y, 3);
    // An empty rectangle yields a path that collapses to its corner, with no cut at all.
    EXPECT_EQ(CutCornerShape{7}.pathIn(QRectF(4, 4, 0, 0)).boundingRect(), QRectF(4, 4, 0, 0));
}

TEST(UsageMeter, WidthsAtTheEdges)
{
    struct Case
    {
        std::int64_t used, total, purgeable;
        double width;
        UsageMeter::Widths expected;
    };
    // Parts are used, purgeable and free; at width 102 they add to 100, leaving 2 for gaps, and
    // used excludes purgeable: 50 used with 10 purgeable of 100 gives 40, 10 and 50.
    const std::vector<Case> cases{
        {50, 100, 10, 102, {40, 10, 50}},
        {50, 0, 10, 102, {0, 0, 100}},       // no total: only free space
        {20, 100, 60, 102, {0, 20, 80}},     // purgeable clamped to used
        {300, 100, 0, 102, {100, 0, 0}},     // over-full fills the width
        {-5, 100, -5, 102, {0, 0, 100}},     // negative amounts count as none
        {50, 100, 10, 1, {0, 0, 0}},         // narrower than the gap
    };
    for (const Case &test : cases) {
        const UsageMeter::Widths widths =
            UsageMeter::widths(test.used, test.total, test.purgeable, test.width);
        EXPECT_DOUBLE_EQ(widths.used, test.expected.used) << test.used;
        EXPECT_DOUBLE_EQ(widths.purgeable, test.expected.purgeable) << test.used;
        EXPECT_DOUBLE_EQ(widths.free, test.expected.free) << test.used;
    }
}

TEST(VolumeBar, SmallChangesStayVisible)
{
    struct Case
    {
        std::int64_t added, freed, maxVolume;
        VolumeBar::Widths expected;
    };
    // Amounts are added, freed and the largest volume, over width 300: 50 of 200 gives 75, and any
    // positive amount gets at least 1.5 even on a terabyte or zero scale.
    const std::vector<Case> cases{
        {1, 0, 1'000'000'000'000, {1.5, 0}}, // one byte on a terabyte scale
        {5, 7, 0, {1.5, 1.5}},               // no scale: changes still show
        {50, 100, 200, {75, 150}},
        {-3, 0, 200, {0, 0}},                // negative amounts count as none
    };
    for (const Case &test : cases) {
        const VolumeBar::Widths widths =
            VolumeBar::widths(test.added, test.freed, test.maxVolume, 300);
        EXPECT_DOUBLE_EQ(widths.added, test.expected.added) << test.added;
        EXPECT_DOUBLE_EQ(widths.freed, test.expected.freed) << test.added;
    }
}

TEST(NetBar, WidthAndColourFollowTheSign)
{
    // The width follows the net's magnitude: −5 of 10 over 200 gives 100; a positive net on a zero
    // scale gets 2, and zero gives nothing.
    EXPECT_DOUBLE_EQ(NetBar::barWidth(-5, 10, 200), 100);
    EXPECT_EQ(NetBar::barColor(-5), ThemeColor::reductionFill());
    EXPECT_EQ(NetBar::barColor(5), ThemeColor::growthFill());
    EXPECT_EQ(NetBar::barColor(0), ThemeColor::rule());
    EXPECT_DOUBLE_EQ(NetBar::barWidth(3, 0, 200), 2);
    EXPECT_DOUBLE_EQ(NetBar::barWidth(0, 10, 200), 0);
    const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    // The lowest int64 has no positive counterpart, yet against the largest value it still fills
    // the whole width.
    EXPECT_DOUBLE_EQ(NetBar::barWidth(lowest, std::numeric_limits<std::int64_t>::max(), 100),
                     100);
}

TEST(ButtonStyles, OpacityAndPlateByState)
{
    const PrimaryActionStyle primary;
    const SecondaryActionStyle secondary;
    const LinkActionStyle link;
    const RowButtonStyle row;
    const ViewEnvironment dark{ColorScheme::dark};
    struct Case
    {
        const ButtonStyle *style;
        ButtonState state;
        double opacity;
    };
    // Each case pins the opacity one style gives one state in the dark scheme; the row style stays
    // fully opaque.
    const std::vector<Case> cases{
        {&primary, {false, false, true}, 1.0},   {&primary, {true, false, true}, 0.82},
        {&primary, {true, false, false}, 0.4},   {&secondary, {true, true, true}, 1.0},
        {&secondary, {false, false, false}, 0.45}, {&link, {true, false, false}, 0.7},
        {&link, {false, false, false}, 1.0},     {&row, {false, false, false}, 1.0},
    };
    for (const Case &test : cases)
        EXPECT_DOUBLE_EQ(test.style->appearance(test.state, dark).opacity, test.opacity);

    // The secondary plate changes fill with the first state flag, and the row plate's alpha moves
    // from 0 through 0.6 to 1.
    EXPECT_EQ(secondary.appearance({true, false, true}, dark).plateFill,
              ThemeColor::surfaceHover().resolve(dark));
    EXPECT_EQ(secondary.appearance({false, false, true}, dark).plateFill,
              ThemeColor::surfaceRaised().resolve(dark));
    EXPECT_TRUE(link.appearance({false, true, true}, dark).font->underline());
    EXPECT_FALSE(link.appearance({false, false, true}, dark).font->underline());
    EXPECT_NEAR(row.appearance({false, true, true}, dark).plateFill.alphaF(), 0.6, 1e-3);
    EXPECT_NEAR(row.appearance({true, true, true}, dark).plateFill.alphaF(), 1.0, 1e-3);
    EXPECT_EQ(row.appearance({false, false, true}, dark).plateFill.alpha(), 0);
}

TEST(StyledButton, CutCornersAreNotPartOfTheButton)
{
    // On a 100 by 30 button, clicks at 1,1 and 98,28 land in the cut corners and emit nothing,
    // while the centre and the uncut top-right corner both click.
    StyledButton button(std::make_unique<PrimaryActionStyle>(), "Export…");
    button.resize(100, 30);
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(98, 28));
    EXPECT_EQ(clicked.size(), 0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 15));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(98, 1));
    EXPECT_EQ(clicked.size(), 2);
}

TEST(UnderlineSegments, ChoosingSelectsAndReportsEveryChoice)
{
    UnderlineSegments segments({{1, "Day"}, {2, "Week"}, {3, "Month"}}, "Period");
    segments.setEnvironment({ColorScheme::light, false, 1.0, true});
    // 42 matches no segment, so none starts selected.
    segments.setSelection(42);
    segments.show();
    for (UnderlineSegment *segment : segments.segments())
        EXPECT_FALSE(segment->isSelected());

    QSignalSpy chosen(&segments, &UnderlineSegments::selectionChosen);
    // Clicking the chosen segment again still emits, so every choice is reported, not only
    // changes.
    QTest::mouseClick(segments.segments()[1], Qt::LeftButton);
    QTest::mouseClick(segments.segments()[1], Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen.at(1).at(0), QVariant(2));
    EXPECT_EQ(segments.selection(), QVariant(2));
    // Reduced motion: the underline is in place at once.
    EXPECT_TRUE(segments.segments()[1]->isSelected());
    EXPECT_EQ(segments.segments()[1]->presence(), 1.0);
    EXPECT_EQ(segments.segments()[0]->presence(), 0.0);

    // Otherwise the new underline fades in and the old one out.
    segments.setEnvironment({});
    QTest::mouseClick(segments.segments()[2], Qt::LeftButton);
    EXPECT_TRUE(segments.segments()[2]->isSelected());
    EXPECT_FALSE(segments.segments()[1]->isSelected());
    EXPECT_LT(segments.segments()[2]->presence(), 1.0);
    EXPECT_GT(segments.segments()[1]->presence(), 0.0);
}

TEST(SignedBytes, SignColourAndSpokenPhrase)
{
    // Positive text starts with '+', negative with U+2212, and zero has no sign.
    EXPECT_TRUE(SignedBytes::signedText(1500).startsWith('+'));
    EXPECT_TRUE(SignedBytes::signedText(-1500).startsWith(QChar(0x2212)));
    EXPECT_FALSE(SignedBytes::signedText(0).startsWith('+'));
    EXPECT_EQ(SignedBytes::signedColor(0), ThemeColor::ink());
    EXPECT_EQ(SignedBytes::signedColor(-1), ThemeColor::reductionInk());
    // Zero bytes is spoken as "no change".
    EXPECT_EQ(SignedBytes(0, TLText::figure).accessibleName(), "no change");
}

TEST(ThemedView, ViewsAddedLaterTakeTheWindowsEnvironment)
{
    const ViewEnvironment large{ColorScheme::dark, true, 1.25, false};
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *early = new StyledText("Early", TLText::body);
    column->addWidget(early);
    // applyEnvironment reaches widgets already in the window; a container added later passes it on
    // to its children when shown, while a widget that set its own environment keeps it.
    applyEnvironment(&window, large);
    EXPECT_EQ(early->environment(), large);

    auto *container = new QWidget;
    auto *late = new StyledText("Late", TLText::body, container);
    auto *own = new StyledText("Own", TLText::body, container);
    own->setEnvironment({});
    column->addWidget(container);
    window.show();
    EXPECT_EQ(late->environment(), large);
    EXPECT_EQ(own->environment(), ViewEnvironment{});
}

TEST(ThemedView, AssistiveTechnologySkipsDecorationAndReadsWords)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *hairline = new Hairline;
    auto *title = new SectionTitle("Largest changes");
    auto *lockup = new BrandLockup;
    for (QWidget *widget : std::initializer_list<QWidget *>{hairline, title, lockup})
        column->addWidget(widget);
    window.show();

    // The accessible interface is queried per widget to read its role, name and state.
    const auto interface = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget);
    };
    // The hairline is marked invisible, so assistive technology skips it, while the lockup is a
    // graphic read by name.
    EXPECT_TRUE(interface(hairline)->state().invisible);
    EXPECT_EQ(interface(title)->role(), QAccessible::Heading);
    EXPECT_EQ(interface(title)->text(QAccessible::Name), "Largest changes");
    EXPECT_EQ(interface(lockup)->role(), QAccessible::Graphic);
    EXPECT_EQ(interface(lockup)->text(QAccessible::Name), "Tallyro");
    EXPECT_FALSE(interface(lockup)->state().invisible);
}
