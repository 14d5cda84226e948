#include "ui/frame/PageHeader.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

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

TEST(PageHeaderTest, KeepsItsHeightInAColumnBesideWrappingText)
{
    // A column that holds text wrapped to its width lays out every section by its height
    // for the width.
    QWidget column;
    auto *sections = new QVBoxLayout(&column);
    auto *header = new PageHeader(QStringLiteral("Overview"), QStringLiteral("Today"),
                                  {control(120)});
    auto *text = new QLabel(QString(40, QChar('w')).replace(QChar('w'), QStringLiteral("w ")));
    text->setWordWrap(true);
    sections->addWidget(header);
    sections->addWidget(text);
    column.resize(900, column.heightForWidth(900));
    column.show();
    QApplication::processEvents();
    EXPECT_EQ(header->height(), header->heightForWidth(header->width()));
    EXPECT_GT(header->height(), 0);
}

} // namespace
} // namespace tallyro::ui
