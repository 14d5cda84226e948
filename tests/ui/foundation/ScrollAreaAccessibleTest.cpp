// What assistive technology is told about scroll areas whose scroll bars come and go.
#include "ui/foundation/OwnAccessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace tallyro::ui;

// A client counts a scroll area's children, the area grows so that its scroll bar hides, and
// the client asks for the last child by the count it read, as a screen reader's review does
// after a batch of events.
TEST(ScrollAreas, AChildAskedForByAnIndexThatIsGoneIsNoChild)
{
    installOwnAccessibility(); // as the application does at start
    QScrollArea area;
    auto *content = new QWidget;
    content->setMinimumSize(100, 1000);
    area.setWidget(content);
    area.resize(200, 200);
    area.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return area.verticalScrollBar()->isVisible(); }));
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&area);
    const int countWithBar = read->childCount();
    ASSERT_EQ(countWithBar, 2); // the viewport and the scroll bar's container

    area.resize(200, 1200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area.verticalScrollBar()->isVisible(); }));

    EXPECT_EQ(read->child(countWithBar - 1), nullptr);
    EXPECT_EQ(read->child(countWithBar), nullptr);
    // What is left reads as before: the viewport, first.
    EXPECT_EQ(read->role(), QAccessible::Client);
    ASSERT_EQ(read->childCount(), 1);
    QAccessibleInterface *viewport = read->child(0);
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(viewport->object(), area.viewport());
    EXPECT_EQ(read->indexOfChild(viewport), 0);
}
