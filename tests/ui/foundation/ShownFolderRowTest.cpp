// Where the keyboard is in a file dialog's list when the dialog shows another folder: on the
// first row of a folder entered, on the folder come up from when going back.
#include "ui/foundation/KeptFileDialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

namespace tallyro::ui {
namespace {

class ShownFolderRowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        for (const char *folder : {"Charlie", "Alpha", "Bravo/Yankee", "Bravo/Xray"})
            ASSERT_TRUE(QDir(home.path()).mkpath(QLatin1String(folder)));
        // Enough to be read in batches, the first not in the list's order.
        for (int index = 0; index < 500; ++index)
            ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Zulu %1").arg(499 - index)));
        dialog.setDirectory(home.path());
        dialog.show();
    }

    void TearDown() override { dialog.hide(); }

    // The name of the row the keyboard is on in the folder shown, once it is `name`.
    std::string keyboardOnceOn(const QString &name)
    {
        const auto row = [this] {
            const QModelIndex current = list.currentIndex();
            return current.isValid() && current.parent() == list.rootIndex()
                       ? current.data().toString()
                       : QString();
        };
        // The row it is on at the end of the wait, whichever that is.
        [[maybe_unused]] const bool reached =
            QTest::qWaitFor([&] { return row() == name; }, 20'000);
        return row().toStdString();
    }

    void press(Qt::Key key) { QTest::keyClick(&list, key); }

    QTemporaryDir home;
    QFileDialog &dialog =
        KeptFileDialog::forPurpose(QStringLiteral("shownFolderRowTest"), [](QFileDialog &made) {
            made.setOption(QFileDialog::DontUseNativeDialog);
            made.setFileMode(QFileDialog::Directory);
            made.setOption(QFileDialog::ShowDirsOnly);
        });
    QListView &list = *dialog.findChild<QListView *>(QStringLiteral("listView"));
};

TEST_F(ShownFolderRowTest, TheKeyboardIsOnTheFirstRowOfAFolderEnteredAndOnTheOneLeftWhenBack)
{
    EXPECT_EQ(keyboardOnceOn(QStringLiteral("Alpha")), "Alpha");

    list.setFocus();
    press(Qt::Key_Down);
    ASSERT_EQ(keyboardOnceOn(QStringLiteral("Bravo")), "Bravo");
    press(Qt::Key_Return);
    EXPECT_EQ(keyboardOnceOn(QStringLiteral("Xray")), "Xray");
    EXPECT_EQ(QDir(dialog.directory()).dirName().toStdString(), "Bravo");

    press(Qt::Key_Backspace);
    EXPECT_EQ(keyboardOnceOn(QStringLiteral("Bravo")), "Bravo");
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(home.path()).absolutePath());
}

// Nothing is chosen by it: the dialog still answers with the folder shown.
TEST_F(ShownFolderRowTest, TheRowTheKeyboardIsOnIsNotSelected)
{
    ASSERT_EQ(keyboardOnceOn(QStringLiteral("Alpha")), "Alpha");

    EXPECT_FALSE(list.selectionModel()->hasSelection());
}

} // namespace
} // namespace tallyro::ui
