#include "ui/foundation/KeyboardReturn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace tallyro::ui {
namespace {

// A window of two fields, the second of which had the keyboard last.
struct TwoFieldWindow {
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *second = new QLineEdit(&window);

    TwoFieldWindow()
    {
        auto *const layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        second->setFocus();
    }
};

bool hasKeyboard(const QWidget *control)
{
    return QTest::qWaitFor([control] { return QApplication::focusWidget() == control; });
}

// A dialog may open straight after another closed while a window manager's fallback has the
// keyboard in another window of the program: it goes back to its opener's window all the same,
// to the control that had it there.
TEST(KeyboardReturnTest, GoesBackToTheOpenersWindowWhereverTheKeyboardWasWhenTheDialogOpened)
{
    TwoFieldWindow opener;
    ASSERT_TRUE(hasKeyboard(opener.second));
    TwoFieldWindow other;
    ASSERT_TRUE(hasKeyboard(other.second));
    {
        const KeyboardReturn keyboardBack(opener.first);
    }
    EXPECT_TRUE(hasKeyboard(opener.second));
}

} // namespace
} // namespace tallyro::ui
