/*
 * Checks that MiniWindowController's settings and SettingsUserDefaults share one file in the
 * user's settings folder. The fixture points the user-scope path of both the INI and native
 * formats at a temporary folder, and TearDown points them back at the standard config location.
 * The test writes a window frame into the earlier Tallyro.conf. It then expects that frame to be
 * read from Tallyro.ini next to a value set through the defaults, and the earlier file to be gone.
 */
#include "app/MiniWindowController.h"
#include "platform/SettingsUserDefaults.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tallyro::app {
namespace {

// Points the user's settings folder at a fresh one for the test's duration.
class OneSettingsFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        // Both formats are redirected, so whichever format the code opens lands in the temporary
        // folder.
        for (const QSettings::Format format : {QSettings::IniFormat, QSettings::NativeFormat})
            QSettings::setPath(format, QSettings::UserScope, m_config.path());
    }
    void TearDown() override
    {
        const QString standard = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
        for (const QSettings::Format format : {QSettings::IniFormat, QSettings::NativeFormat})
            QSettings::setPath(format, QSettings::UserScope, standard);
    }

    QTemporaryDir m_config;
};

TEST_F(OneSettingsFileTest, TheMiniWindowFrameJoinsTheOtherSettings)
{
    const QByteArray savedFrame("frame of an earlier version");
    const QString earlierPath = m_config.filePath(QStringLiteral("Tallyro/Tallyro.conf"));
    QSettings(earlierPath, QSettings::IniFormat)
        .setValue(QLatin1String(MiniWindowController::geometryKey), savedFrame);

    const std::unique_ptr<QSettings> frames = MiniWindowController::standardSettings();
    const auto defaults = platform::SettingsUserDefaults::standard({QStringLiteral("tallyro")});
    defaults->setText(QStringLiteral("textSize"), QStringLiteral("large"));

    EXPECT_EQ(frames->fileName(), m_config.filePath(QStringLiteral("Tallyro/Tallyro.ini")));
    EXPECT_EQ(frames->value(QLatin1String(MiniWindowController::geometryKey)).toByteArray(),
              savedFrame);
    EXPECT_EQ(frames->value(QStringLiteral("textSize")), QStringLiteral("large"));
    EXPECT_FALSE(QFile::exists(earlierPath));
}

} // namespace
} // namespace tallyro::app
