#include "ui/foundation/KeptFileDialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tallyro::ui {
namespace {

// A folder dialog of Qt's own, with its field and completions.
QFileDialog &folderDialog(const QString &purpose)
{
    return KeptFileDialog::forPurpose(purpose, [](QFileDialog &made) {
        made.setOption(QFileDialog::DontUseNativeDialog);
        made.setFileMode(QFileDialog::Directory);
    });
}

// A window whose button has the keyboard, as the control that opens a dialog has.
struct OpenerWindow {
    OpenerWindow()
    {
        window.show();
        window.activateWindow();
        opener->setFocus();
    }

    QWidget window;
    QPushButton *opener = new QPushButton(QStringLiteral("Open"), &window);
};

// A path typed into the dialog shows its completions; the dialog is answered with the list
// still open. The list goes with the dialog, or it would keep the keyboard from the window.
TEST(KeptFileDialogTest, ClosingTakesTheOpenCompletionsWithIt)
{
    QFileDialog &dialog = KeptFileDialog::forPurpose(QStringLiteral("completionsTest"),
                                                     [](QFileDialog &made) {
        made.setOption(QFileDialog::DontUseNativeDialog);
    });
    auto *completer = dialog.findChild<QCompleter *>();
    ASSERT_NE(completer, nullptr);
    for (int opening = 1; opening <= 2; ++opening) {
        QTimer::singleShot(0, [&dialog, completer] {
            completer->popup()->show();
            dialog.reject();
        });
        EXPECT_FALSE(KeptFileDialog::choose(dialog, nullptr, QDir::homePath()));
        EXPECT_FALSE(completer->popup()->isVisible()) << "opening " << opening;
    }
}

// A typed path is taken by Return with its completions open, and the window manager turns to
// the window under the dialog before the dialog's caller has run again, as it does while a
// screen reader listens. The window takes that turn: the keyboard is on the control that
// opened the dialog, not on the hidden dialog's field.
TEST(KeptFileDialogTest, TheWindowTurnedToAtOnceTakesTheKeyboardFromOpenCompletions)
{
    QFileDialog &dialog = folderDialog(QStringLiteral("turnedToTest"));
    OpenerWindow shown;
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown.opener->hasFocus(); }));
    auto *completer = dialog.findChild<QCompleter *>();
    ASSERT_NE(completer, nullptr);
    QTimer::singleShot(0, [&dialog, &shown, completer] {
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return dialog.isActiveWindow(); }));
        completer->popup()->show();
        static_cast<QDialog &>(dialog).accept();
        shown.window.activateWindow();
        QCoreApplication::processEvents();
    });
    ASSERT_TRUE(KeptFileDialog::choose(dialog, shown.opener, QDir::homePath()));

    EXPECT_TRUE(QTest::qWaitFor([&shown] {
        return QApplication::activeWindow() == &shown.window && shown.opener->hasFocus();
    })) << "active window: " << QApplication::activeWindow() << ", keyboard on: "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none")
               .toStdString();
}

// The dialog reads folders on a thread of its own: a listing that comes in once the dialog was
// answered brings up the completions of the path typed last. They never show over no dialog,
// and the keyboard stays on the control of the window that had it.
TEST(KeptFileDialogTest, CompletionsThatComeInOnceClosedNeverShow)
{
    QFileDialog &dialog = folderDialog(QStringLiteral("lateCompletionsTest"));
    OpenerWindow shown;
    QPushButton *opener = shown.opener;
    ASSERT_TRUE(QTest::qWaitFor([opener] { return opener->hasFocus(); }));
    auto *completer = dialog.findChild<QCompleter *>();
    ASSERT_NE(completer, nullptr);
    const QString home = QDir::homePath();
    QTimer::singleShot(0, [&dialog, home] {
        dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(home);
        static_cast<QDialog &>(dialog).accept();
    });
    ASSERT_TRUE(KeptFileDialog::choose(dialog, opener, QDir::rootPath()));

    // As the listing of the path's folder does when it comes in.
    completer->complete();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !completer->popup()->isVisible() && QApplication::focusWidget() == opener;
    })) << "completions shown: " << completer->popup()->isVisible();
}

} // namespace
} // namespace tallyro::ui
