/*
 * Checks when a page header places its controls beside the title and when it stacks them below,
 * using fixed-size placeholder controls. The header's own size-hint width is taken as the
 * side-by-side threshold. A very long title must force stacking while the minimum width still fits
 * the whole title.
 */
#include "ui/frame/PageHeader.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace tallyro::ui {
namespace {

QWidget *control(int width)
{
    auto *widget = new QWidget;
    widget->setFixedSize(width, 28);
    return widget;
}

TEST(PageHeaderTest, ControlsMoveBelowTheTitleWhenBothDoNotFitSideBySide)
{
    PageHeader header(QStringLiteral("Activity"), QStringLiteral("Friday, March 7"),
                      {control(120), control(90)});
    header.show();
    const int sideBySide = header.sizeHint().width();
    // One pixel narrower than side by side needs more height, since the controls move to a row of
    // their own. The minimum width stays below that threshold, so the stacked arrangement can be
    // reached.
    const int stackedHeight = header.heightForWidth(sideBySide - 1);
    EXPECT_GT(stackedHeight, header.heightForWidth(sideBySide));
    EXPECT_LT(header.minimumSizeHint().width(), sideBySide);

    for (int width : {sideBySide + 300, sideBySide, sideBySide - 1, 200, sideBySide}) {
        header.resize(width, header.heightForWidth(width));
        QApplication::processEvents();
        EXPECT_EQ(header.arrangement(), width >= sideBySide ? PageHeader::Arrangement::sideBySide
                                                            : PageHeader::Arrangement::stacked)
            << width;
    }
}

TEST(PageHeaderTest, AVeryLongTitleForcesTheStackedArrangementAndIsNeverCut)
{
    const QString longTitle(120, QChar('W'));
    PageHeader header(longTitle, QStringLiteral("Subtitle"), {control(120)});
    header.show();
    header.resize(900, 200);
    QApplication::processEvents();
    EXPECT_EQ(header.arrangement(), PageHeader::Arrangement::stacked);
    auto *title = header.findChild<QWidget *>(QStringLiteral("pageTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_GE(header.minimumSizeHint().width(), title->sizeHint().width())
        << "the title keeps its ideal width";
}

} // namespace
} // namespace tallyro::ui
