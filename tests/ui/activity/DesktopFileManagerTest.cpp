#include "../../app/ModelTestSupport.h"
#include "ui/activity/DesktopFileManager.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tallyro::ui;
using tallyro::app::testing::waitUntil;

namespace {

// With no file manager answering and the default handler refusing, the alert names the folder
// with its controls shown, not obeyed, in its text and to a screen reader, and never as markup.
TEST(DesktopFileManagerTest, TheAlertShowsTheControlsOfTheFoldersName)
{
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QByteArray folder = QFile::encodeName(root.path()) + "/L\u202Eoc&1 <b>x";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);

    QPointer<QMessageBox> alert;
    DesktopFileManager manager([](const QUrl &) { return false; },
                               [&](const QString &message) {
                                   alert = DesktopFileManager::showFailure(nullptr, message);
                               });
    manager.reveal(folder + "/song.mp3");
    ASSERT_TRUE(waitUntil([&] { return !alert.isNull(); }));

    const QString shown = root.path() + u"/L\u27E8RLO\u27E9oc&1 <b>x"_qs;
    EXPECT_TRUE(alert->text().contains(shown)) << alert->text().toStdString();
    EXPECT_EQ(alert->textFormat(), Qt::PlainText);
    auto *label = alert->findChild<QLabel *>(u"qt_msgbox_label"_qs);
    ASSERT_NE(label, nullptr);
    const QString spoken = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    EXPECT_TRUE(spoken.contains(shown)) << spoken.toStdString();
    EXPECT_FALSE(spoken.contains(QChar(0x202E)));
    delete alert;
}

} // namespace
