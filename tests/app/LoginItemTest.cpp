/*
 * Tests the two login-item kinds: a system item that writes and removes an autostart entry under
 * XDG_CONFIG_HOME, and a placeholder that ignores every request. The fixture creates a real
 * executable in a temporary folder and points the config home there, so each test starts from an
 * empty config with nothing else present. The system item is then judged by the status it reports
 * and by the entry file it leaves on disk.
 */
#include "app/SystemLoginItem.h"
#include "app/UnavailableLoginItem.h"
#include "platform/AutostartEntry.h"
#include "platform/AutostartError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace tallyro::app {
namespace {

// A program in a folder whose name needs quoting, and a fresh XDG_CONFIG_HOME.
class SystemLoginItemTest : public testing::Test {
protected:
    // The config folder is only named in XDG_CONFIG_HOME and not created, so the item must make
    // the autostart folder itself; the program's folder name mixes spaces, quotes and a dollar
    // sign to exercise escaping.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.filePath("config")));
        ASSERT_TRUE(QDir(m_folder.path()).mkdir("My \"Apps\" $HOME"));
        QFile program(m_program);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // Owner-execute is needed for the item to report disabled rather than unavailable, as the
        // test that drops this bit shows.
        program.setPermissions(program.permissions() | QFile::ExeOwner);
    }
    // Restores the saved value so later tests in the process see the environment as it was.
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_saved); }

    QTemporaryDir m_folder;
    // This only works because m_folder is declared, and so constructed, before this member.
    QString m_program = m_folder.filePath("My \"Apps\" $HOME/tallyro");
    QByteArray m_saved;
};

TEST_F(SystemLoginItemTest, EnablingWritesTheAutostartEntryAndDisablingRemovesIt)
{
    SystemLoginItem item(m_program);
    EXPECT_EQ(item.status(), LoginItemStatus::disabled());

    item.setEnabled(true);
    EXPECT_EQ(item.status(), LoginItemStatus::enabled());
    QFile entry(m_folder.filePath("config/autostart/tallyro.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // Two layers of escaping are expected: inside the quoted argument a quote becomes \" and $
    // becomes \$, and then each backslash is doubled for the entry's string value, so a quote is
    // written as \\" in the file.
    const QByteArray expectedExec = "\nExec=\"" + QFile::encodeName(m_folder.path())
        + "/My \\\\\"Apps\\\\\" \\\\$HOME/tallyro\" --login-launch\n";
    EXPECT_TRUE(entry.readAll().contains(expectedExec));

    item.setEnabled(false);
    EXPECT_EQ(item.status(), LoginItemStatus::disabled());
}

TEST_F(SystemLoginItemTest, AMissingProgramCannotOpenAtLogin)
{
    ASSERT_TRUE(QFile::remove(m_program));
    // Moving it into an applications folder would not help: the entry names the program.
    EXPECT_EQ(SystemLoginItem(m_program).status(),
              LoginItemStatus::unavailable(
                  QStringLiteral("Tallyro can't be opened at login: the program %1 no longer "
                                 "exists.")
                      .arg(m_program)));
}

TEST_F(SystemLoginItemTest, AProgramThatCannotRunCannotOpenAtLogin)
{
    ASSERT_TRUE(QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(SystemLoginItem(m_program).status(),
              LoginItemStatus::unavailable(
                  QStringLiteral("Tallyro can't be opened at login: the program %1 can't be "
                                 "run.")
                      .arg(m_program)));
}

TEST_F(SystemLoginItemTest, AnEntryThatCannotBeWrittenIsAnError)
{
    // A plain file named config stands where the config folder must go, so the autostart folder
    // can't be created.
    QFile blocker(m_folder.filePath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    SystemLoginItem item(m_program);
    EXPECT_THROW(item.setEnabled(true), platform::AutostartError);
    // A failed write must leave the item reporting disabled, not enabled.
    EXPECT_EQ(item.status(), LoginItemStatus::disabled());
}

TEST(UnavailableLoginItemTest, IgnoresRequests)
{
    UnavailableLoginItem item;
    item.setEnabled(true);
    EXPECT_EQ(item.status(),
              LoginItemStatus::unavailable(QStringLiteral("Open at login isn't available here.")));
}

} // namespace
} // namespace tallyro::app
