#include "ui/shell/InterfaceTranslations.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>

namespace tallyro::shell {
namespace {

// A folder holding a German translation of one text, compiled as the build compiles them.
class InterfaceTranslationsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        const QString source = m_folder.filePath(QStringLiteral("tallyro_de.ts"));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context><name>InterfaceTranslationsTest</name>
<message><source>Checks paused.</source><translation>Prüfungen pausiert.</translation></message>
</context>
</TS>
)");
        file.close();
        QProcess lrelease;
        lrelease.start(QStringLiteral(TALLYRO_LRELEASE),
                       {source, QStringLiteral("-qm"),
                        m_folder.filePath(QStringLiteral("tallyro_de.qm"))});
        ASSERT_TRUE(lrelease.waitForFinished(-1));
        ASSERT_EQ(lrelease.exitCode(), 0) << lrelease.readAllStandardError().toStdString();
    }

    void TearDown() override
    {
        // Deleting a translator takes it out of the application.
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>());
    }

    static QString checksPaused()
    {
        return QCoreApplication::translate("InterfaceTranslationsTest", "Checks paused.");
    }

    QTemporaryDir m_folder;
};

TEST_F(InterfaceTranslationsTest, TheTranslationOfTheUsersLanguageIsLoaded)
{
    const QStringList folders{m_folder.filePath(QStringLiteral("missing")), m_folder.path()};
    EXPECT_TRUE(InterfaceTranslations::install(*QCoreApplication::instance(),
                                               QLocale(QStringLiteral("de_AT")), folders));
    EXPECT_EQ(checksPaused(), QStringLiteral("Prüfungen pausiert."));
}

TEST_F(InterfaceTranslationsTest, ALanguageWithoutTranslationKeepsTheSourceTexts)
{
    EXPECT_FALSE(InterfaceTranslations::install(*QCoreApplication::instance(),
                                                QLocale(QStringLiteral("fr_FR")),
                                                {m_folder.path()}));
    EXPECT_EQ(checksPaused(), QStringLiteral("Checks paused."));
}

TEST(InterfaceTranslationsFolders, TheInstalledFolderComesBeforeTheBuildFolder)
{
    const QStringList folders = InterfaceTranslations::folders();
    ASSERT_EQ(folders.size(), 2);
    EXPECT_TRUE(folders.front().endsWith(QStringLiteral("/share/tallyro/translations")));
    EXPECT_TRUE(folders.back().endsWith(QStringLiteral("/translations")));
}

} // namespace
} // namespace tallyro::shell
