/*
 * Checks SettingsFile::moveKey, which moves one key from an earlier settings file into the current
 * INI file. Each call to file opens a fresh QSettings on the temporary folder, so values read
 * after a block ends come from what the earlier objects wrote to disk.
 */
#include "platform/SettingsFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tallyro::platform {
namespace {

const QString frameKey = QStringLiteral("TallyroMiniWindow");
// Raw bytes, stored and compared as a byte array.
const QByteArray savedFrame("\x01\xd9\xd0\xcb\x00\x03", 6);

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    std::unique_ptr<QSettings> file(const char *name)
    {
        return std::make_unique<QSettings>(m_folder.filePath(QLatin1String(name)),
                                           QSettings::IniFormat);
    }

    QTemporaryDir m_folder;
};

TEST_F(SettingsFileTest, AnEarlierFrameMovesOnceAndTheEarlierFileGoes)
{
    // The temporary QSettings is destroyed at the end of the statement, which writes the key to
    // disk before the earlier file is opened again.
    file("Tallyro.conf")->setValue(frameKey, savedFrame);
    {
        // The objects live in this block so that both files are written when it closes and are
        // read fresh afterwards.
        const auto earlier = file("Tallyro.conf");
        const auto settings = file("Tallyro.ini");
        settings->setValue(QStringLiteral("textSize"), QStringLiteral("large"));
        SettingsFile::moveKey(*earlier, *settings, frameKey);
    }
    EXPECT_EQ(file("Tallyro.ini")->value(frameKey).toByteArray(), savedFrame);
    EXPECT_EQ(file("Tallyro.ini")->value(QStringLiteral("textSize")), QStringLiteral("large"));
    // With its only key moved, the earlier file is removed.
    EXPECT_FALSE(QFile::exists(m_folder.filePath("Tallyro.conf")));
}

TEST_F(SettingsFileTest, TheOneFileWinsAndOtherEarlierKeysStay)
{
    const QByteArray newerFrame("newer");
    file("Tallyro.ini")->setValue(frameKey, newerFrame);
    {
        const auto earlier = file("Tallyro.conf");
        earlier->setValue(frameKey, savedFrame);
        earlier->setValue(QStringLiteral("other"), 1);
        const auto settings = file("Tallyro.ini");
        // The current file already holds the key, so its value is kept, while the key is still
        // taken out of the earlier file and the other key stays there.
        SettingsFile::moveKey(*earlier, *settings, frameKey);
    }
    EXPECT_EQ(file("Tallyro.ini")->value(frameKey).toByteArray(), newerFrame);
    EXPECT_FALSE(file("Tallyro.conf")->contains(frameKey));
    EXPECT_EQ(file("Tallyro.conf")->value(QStringLiteral("other")).toInt(), 1);
}

TEST_F(SettingsFileTest, NothingToMoveChangesNothing)
{
    const auto earlier = file("Tallyro.conf");
    const auto settings = file("Tallyro.ini");
    SettingsFile::moveKey(*earlier, *settings, frameKey);
    EXPECT_FALSE(settings->contains(frameKey));
    // Nothing is written, so the current file is never created.
    EXPECT_FALSE(QFile::exists(m_folder.filePath("Tallyro.ini")));
}

} // namespace
} // namespace tallyro::platform
