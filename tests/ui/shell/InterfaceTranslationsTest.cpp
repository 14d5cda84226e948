/*
 * Tests InterfaceTranslations by compiling small catalogues with lrelease into a temporary folder
 * and installing them for a locale. install takes the application, a locale, the folders to search
 * for Tallyro's catalogues and a second list of folders through which Qt's qtbase catalogues are
 * found here. The tests check the translated text, what install returns and the layout direction
 * that results. TearDown removes every installed translator and resets the direction, so each test
 * starts without translations.
 */
#include "ui/shell/InterfaceTranslations.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>

namespace tallyro::shell {
namespace {

// Compiles the messages of one context into `folder`/`name`.qm as the build compiles them.
void writeTranslation(const QTemporaryDir &folder, const QString &name, const char *context,
                      const QByteArray &messages)
{
    // The .ts source holds one context with the given messages, and lrelease compiles it into
    // name.qm beside it.
    const QString source = folder.filePath(name + QStringLiteral(".ts"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context><name>)" + QByteArray(context) + "</name>\n" + messages + "</context>\n</TS>\n");
    file.close();
    QProcess lrelease;
    lrelease.start(QStringLiteral(TALLYRO_LRELEASE),
                   {source, QStringLiteral("-qm"), folder.filePath(name + QStringLiteral(".qm"))});
    // A failed ASSERT here returns only from this helper; the test is marked failed, but its
    // caller goes on.
    ASSERT_TRUE(lrelease.waitForFinished(-1));
    ASSERT_EQ(lrelease.exitCode(), 0) << lrelease.readAllStandardError().toStdString();
}

// A folder holding a German translation of one text.
class InterfaceTranslationsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        writeTranslation(m_folder, QStringLiteral("tallyro_de"), "InterfaceTranslationsTest",
                         "<message><source>Checks paused.</source>"
                         "<translation>Prüfungen pausiert.</translation></message>");
    }

    void TearDown() override
    {
        // Deleting a translator takes it out of the application; the direction follows the
        // translators again, of which none is left.
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>());
        QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto);
    }

    // Looked up in this file's test context, which only the catalogue written in SetUp translates.
    static QString checksPaused()
    {
        return QCoreApplication::translate("InterfaceTranslationsTest", "Checks paused.");
    }

    QTemporaryDir m_folder;
};

TEST_F(InterfaceTranslationsTest, TheTranslationOfTheUsersLanguageIsLoaded)
{
    // A missing folder listed first must not stop install from finding tallyro_de in the next one,
    // and de_AT must reach that German catalogue.
    const QStringList folders{m_folder.filePath(QStringLiteral("missing")), m_folder.path()};
    EXPECT_TRUE(InterfaceTranslations::install(*QCoreApplication::instance(),
                                               QLocale(QStringLiteral("de_AT")), folders, {}));
    EXPECT_EQ(checksPaused(), QStringLiteral("Prüfungen pausiert."));
}

TEST_F(InterfaceTranslationsTest, ALanguageWithoutTranslationKeepsTheSourceTexts)
{
    // With no French catalogue, install returns false and the texts stay as their sources.
    EXPECT_FALSE(InterfaceTranslations::install(*QCoreApplication::instance(),
                                                QLocale(QStringLiteral("fr_FR")),
                                                {m_folder.path()}, {}));
    EXPECT_EQ(checksPaused(), QStringLiteral("Checks paused."));
}

// Qt's catalogue of a right-to-left language, as Qt marks its direction.
const QByteArray qtRightToLeft = "<message><source>QT_LAYOUT_DIRECTION</source>"
                                 "<translation>RTL</translation></message>";
// Tallyro's own catalogue of a right-to-left language.
const QByteArray ownRightToLeft = "<message><source>LTR</source><comment>The direction the "
                                  "interface reads in: RTL for right-to-left languages, else "
                                  "LTR</comment><translation>RTL</translation></message>";

TEST_F(InterfaceTranslationsTest, QtsCatalogueAloneLeavesTheWindowLeftToRight)
{
    writeTranslation(m_folder, QStringLiteral("qtbase_ar"), "QGuiApplication", qtRightToLeft);
    // The stub is what Qt reads its direction from.
    {
        // Installed by hand only to confirm that Qt itself turns right to left from this file; the
        // translator's destructor at the end of the block removes it again.
        QTranslator qtOnly;
        ASSERT_TRUE(qtOnly.load(m_folder.filePath(QStringLiteral("qtbase_ar.qm"))));
        QCoreApplication::installTranslator(&qtOnly);
        ASSERT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    }
    // Reset so the install below starts from Qt's default direction.
    QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto);

    // Qt's Arabic catalogue is found but no Tallyro one is, so install returns false and the
    // window must stay left to right.
    EXPECT_FALSE(InterfaceTranslations::install(*QCoreApplication::instance(),
                                                QLocale(QStringLiteral("ar_EG")),
                                                {m_folder.path()}, {m_folder.path()}));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_FALSE(QWidget().isRightToLeft());
}

TEST_F(InterfaceTranslationsTest, TallyrosOwnRightToLeftTranslationTurnsTheWindow)
{
    // Only Tallyro's own catalogue is written here, with its direction message translated as RTL.
    writeTranslation(m_folder, QStringLiteral("tallyro_ar"), "InterfaceTranslations",
                     ownRightToLeft);
    EXPECT_TRUE(InterfaceTranslations::install(*QCoreApplication::instance(),
                                               QLocale(QStringLiteral("ar_EG")),
                                               {m_folder.path()}, {}));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    // A widget made now takes on the application's direction.
    EXPECT_TRUE(QWidget().isRightToLeft());
}

TEST_F(InterfaceTranslationsTest, ALeftToRightTranslationOutranksQtsRightToLeftOne)
{
    // A translation that leaves the direction untranslated reads left to right too.
    writeTranslation(m_folder, QStringLiteral("qtbase_de"), "QGuiApplication", qtRightToLeft);
    // tallyro_de from SetUp leaves the direction message untranslated, and that must win over the
    // RTL marker in qtbase_de.
    EXPECT_TRUE(InterfaceTranslations::install(*QCoreApplication::instance(),
                                               QLocale(QStringLiteral("de_DE")),
                                               {m_folder.path()}, {m_folder.path()}));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

TEST(InterfaceTranslationsFolders, TheInstalledFolderComesBeforeTheBuildFolder)
{
    const QStringList folders = InterfaceTranslations::folders();
    // There must be exactly two folders: the installed share/tallyro/translations first and a
    // build folder ending in translations last.
    ASSERT_EQ(folders.size(), 2);
    EXPECT_TRUE(folders.front().endsWith(QStringLiteral("/share/tallyro/translations")));
    EXPECT_TRUE(folders.back().endsWith(QStringLiteral("/translations")));
}

} // namespace
} // namespace tallyro::shell
