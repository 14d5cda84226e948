/*
 * Tests the login autostart entry. It covers how a program path is quoted into an Exec value and
 * parsed back, the exact file install writes, when an existing file counts as installed, and how
 * the login-launch argument is recognised. Before each test the fixture points XDG_CONFIG_HOME at
 * a fresh temporary folder and puts the old value back afterwards. AutostartEntry::filePath
 * therefore resolves inside that folder, as the install test checks.
 */
#include "platform/AutostartEntry.h"
#include "platform/AutostartError.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace tallyro::platform {
namespace {

// Points XDG_CONFIG_HOME at a fresh folder for the test's duration.
class AutostartEntryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        // Saved so TearDown can put it back after the test.
        m_saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_saved); }

    // Overwrites the entry file directly, so isInstalled can be fed contents that install would
    // not write. The autostart folder must already exist, which is why a test calls install first.
    void writeEntry(const QByteArray &content)
    {
        QFile file(AutostartEntry::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_config;
    QByteArray m_saved;
};

TEST_F(AutostartEntryTest, ExecValuesAreQuotedAndEscapedForBothLayers)
{
    struct Case {
        QString program;
        QString expected;
    };
    // A plain path stays unquoted and a space forces quotes. A "%" is doubled, since it would
    // otherwise start a field code. A newline inside quotes becomes the two characters backslash
    // and n.
    const Case cases[] = {
        {QStringLiteral("/usr/bin/tallyro"), QStringLiteral("/usr/bin/tallyro --login-launch")},
        {QStringLiteral("/opt/My Apps/tallyro"),
         QStringLiteral("\"/opt/My Apps/tallyro\" --login-launch")},
        // Inside quotes: \" \` \$ \\ ; then every backslash doubled for the string value.
        {QStringLiteral("/opt/a\"b`c$d\\e/tallyro"),
         QStringLiteral("\"/opt/a\\\\\"b\\\\`c\\\\$d\\\\\\\\e/tallyro\" --login-launch")},
        {QStringLiteral("/opt/100%/tallyro"), QStringLiteral("/opt/100%%/tallyro --login-launch")},
        {QStringLiteral("/opt/it's/tally\nro"),
         QStringLiteral("\"/opt/it's/tally\\nro\" --login-launch")},
    };
    // Every value must parse back to the same program and arguments, so quoting and parsing stay
    // inverse to each other.
    for (const Case &testCase : cases) {
        const QStringList arguments{AutostartEntry::loginLaunchArgument()};
        const QString value = AutostartEntry::execValue(testCase.program, arguments);
        EXPECT_EQ(value, testCase.expected);
        EXPECT_EQ(AutostartEntry::parseExecValue(value),
                  QStringList{testCase.program} + arguments);
    }
}

TEST_F(AutostartEntryTest, UnreadableExecValuesGiveNoCommand)
{
    // An unclosed quote, a ";", a field code and a trailing backslash each make parsing return an
    // empty list instead of a partial command.
    for (const QString &value : {QStringLiteral("\"/opt/open quote"), QStringLiteral("/a;b"),
                                QStringLiteral("/bin/app %f"), QStringLiteral("/bin/app\\")})
        EXPECT_TRUE(AutostartEntry::parseExecValue(value).isEmpty()) << value.toStdString();
}

TEST_F(AutostartEntryTest, InstalledEntryRunsTheProgramAtLogin)
{
    const QString program = QStringLiteral("/home/ann/Apps \"new\"/tallyro");
    EXPECT_FALSE(AutostartEntry::isInstalled(program));

    AutostartEntry::install(program);

    EXPECT_EQ(AutostartEntry::filePath(), m_config.filePath("autostart/tallyro.desktop"));
    QFile file(AutostartEntry::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The quotes in the path are escaped as \" inside the quoted value, and then each backslash is
    // doubled again for the string layer.
    EXPECT_EQ(file.readAll(), QByteArray("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Tallyro\n"
                                         "Comment=Keep a private history of where your "
                                         "storage went\n"
                                         "Icon=org.tallyro.Tallyro\n"
                                         "Exec=\"/home/ann/Apps \\\\\"new\\\\\"/tallyro\" "
                                         "--login-launch\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n"));
    EXPECT_TRUE(AutostartEntry::isInstalled(program));
    // isInstalled also compares the program, so an entry for another path does not count.
    EXPECT_FALSE(AutostartEntry::isInstalled(QStringLiteral("/usr/bin/tallyro")));

    AutostartEntry::remove();
    EXPECT_FALSE(AutostartEntry::isInstalled(program));
    // Removing an entry that is already gone does not throw.
    EXPECT_NO_THROW(AutostartEntry::remove());
}

TEST_F(AutostartEntryTest, HiddenOrSwitchedOffEntriesDoNotCount)
{
    AutostartEntry::install(QStringLiteral("/usr/bin/tallyro"));
    const QByteArray content = AutostartEntry::content(QStringLiteral("/usr/bin/tallyro"));
    // Each rewrite keeps the same program, so only the added Hidden key, the switched-off flag or
    // the wrong group can make the entry not count.
    writeEntry(content + "Hidden=true\n");
    EXPECT_FALSE(AutostartEntry::isInstalled(QStringLiteral("/usr/bin/tallyro")));
    writeEntry(QByteArray(content).replace("Autostart-enabled=true", "Autostart-enabled=false"));
    EXPECT_FALSE(AutostartEntry::isInstalled(QStringLiteral("/usr/bin/tallyro")));
    writeEntry("[Other]\nExec=/usr/bin/tallyro\n");
    EXPECT_FALSE(AutostartEntry::isInstalled(QStringLiteral("/usr/bin/tallyro")));
}

TEST_F(AutostartEntryTest, FolderThatCannotBeMadeIsAnError)
{
    // A plain file where the autostart folder belongs stops the folder from being made, and
    // install reports this as AutostartError.
    QFile blocker(m_config.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    EXPECT_THROW(AutostartEntry::install(QStringLiteral("/usr/bin/tallyro")), AutostartError);
}

TEST(LoginLaunchTest, RecognisesTheArgumentAfterTheProgram)
{
    // The first element is the program itself, so the argument counts only when it comes after the
    // program.
    EXPECT_TRUE(AutostartEntry::isLoginLaunch({QStringLiteral("tallyro"),
                                               QStringLiteral("--login-launch")}));
    EXPECT_FALSE(AutostartEntry::isLoginLaunch({QStringLiteral("tallyro")}));
    EXPECT_FALSE(AutostartEntry::isLoginLaunch({QStringLiteral("--login-launch")}));
}

} // namespace
} // namespace tallyro::platform
