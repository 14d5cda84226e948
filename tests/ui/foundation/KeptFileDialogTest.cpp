#include "ui/foundation/KeptFileDialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

namespace tallyro::ui {
namespace {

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

} // namespace
} // namespace tallyro::ui
