/*
 * Checks the tree that `cmake --install` writes from the build folder into a temporary prefix. The
 * tests cover where each file lands in the XDG share folders, the icon's pixels, how the desktop
 * entry matches the autostart entry, two outside validators, and the program's --version and
 * --help with no display. SetUpTestSuite installs once for the whole suite, and each test's SetUp
 * stops that test with the install's output if the install failed. The static helpers build every
 * path from the prefix and ApplicationIdentity::id(), so the checks follow whatever id the
 * application reports.
 */
#include "platform/ApplicationIdentity.h"
#include "platform/AutostartEntry.h"
#include "platform/DesktopEntryKeys.h"
#include "ui/foundation/AppIcon.h"
#include "ui/foundation/BrandMark.h"

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace tallyro {
namespace {

using platform::ApplicationIdentity;

using testing_support::ProgramRun;
using testing_support::runProgram;

// Gives an empty array when the file cannot be opened, so a missing file shows up as failed
// content checks.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Installs the build once, into a prefix every test of the suite reads.
class InstallTreeTest : public testing::Test {
protected:
    // Runs once before the first test, so every test reads the same prefix; TearDownTestSuite
    // deletes the temporary folder and everything in it.
    static void SetUpTestSuite()
    {
        s_prefix = std::make_unique<QTemporaryDir>();
        s_install = runProgram(QStringLiteral(TALLYRO_CMAKE_COMMAND),
                               {QStringLiteral("--install"), QStringLiteral(TALLYRO_BUILD_DIR),
                                QStringLiteral("--prefix"), s_prefix->path()});
    }
    static void TearDownTestSuite() { s_prefix.reset(); }

    // Each test reads the installed tree, so each stops here when the install failed, printing the
    // install's output.
    void SetUp() override { ASSERT_EQ(s_install.exitCode, 0) << s_install.output.toStdString(); }

    static QString installed(const QString &relativePath)
    {
        return s_prefix->filePath(relativePath);
    }
    static QString desktopEntry()
    {
        return installed(QStringLiteral("share/applications/") + ApplicationIdentity::id()
                         + QStringLiteral(".desktop"));
    }
    static QString metainfo()
    {
        return installed(QStringLiteral("share/metainfo/") + ApplicationIdentity::id()
                         + QStringLiteral(".metainfo.xml"));
    }
    // For example, size "48x48" and suffix "png" give share/icons/hicolor/48x48/apps/<id>.png
    // under the prefix.
    static QString icon(const QString &size, const QString &suffix)
    {
        return installed(QStringLiteral("share/icons/hicolor/%1/apps/%2.%3")
                             .arg(size, ApplicationIdentity::id(), suffix));
    }

    // Held through a pointer so the folder is made in SetUpTestSuite and removed in
    // TearDownTestSuite, not when statics are destroyed.
    static inline std::unique_ptr<QTemporaryDir> s_prefix;
    static inline ProgramRun s_install;
};

TEST_F(InstallTreeTest, EveryFileIsInItsXdgPlace)
{
    const QFileInfo program(installed(QStringLiteral("bin/tallyro")));
    EXPECT_TRUE(program.isFile() && program.isExecutable());
    for (const QString &path : {desktopEntry(), metainfo(), icon("scalable", "svg")})
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
}

TEST_F(InstallTreeTest, TheIconIsTheBrandMarkAtEveryThemeSize)
{
    const QByteArray svg = contentOf(icon(QStringLiteral("scalable"), QStringLiteral("svg")));
    EXPECT_TRUE(svg.startsWith("<svg")) << svg.toStdString();
    EXPECT_TRUE(svg.contains(ui::BrandMark::glyphPath));
    EXPECT_TRUE(svg.contains(ui::BrandMark::barPath));

    // The bar's colour is compared exactly, so the sampled pixel has to lie fully inside the bar
    // at each size.
    const QColor brandRed(0xFF, 0x46, 0x55);
    for (const int side : ui::AppIcon::bitmapSides()) {
        SCOPED_TRACE(side);
        const QImage image(icon(QStringLiteral("%1x%1").arg(side), QStringLiteral("png")));
        ASSERT_EQ(image.size(), QSize(side, side));
        // A cut corner shows through; the plate and the mark's red bar are drawn.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255);
        if (side >= 32) {
            // The point sits 28/40 across and 26/40 down, in integer arithmetic. For side 32 it is
            // x = 896/40 = 22 and y = 832/40 = 20. Sizes below 32 get no colour check.
            const QColor bar = image.pixelColor(side * 28 / 40, side * 26 / 40);
            EXPECT_EQ(bar, brandRed) << bar.name().toStdString();
        }
    }
}

TEST_F(InstallTreeTest, TheDesktopEntryStartsTheInstalledProgramAsTheAutostartEntryShowsIt)
{
    // Both sides go through the same key reader, so the test compares values and not the layout of
    // the text.
    const std::map<QString, QString> entry = platform::desktopEntryKeys(contentOf(desktopEntry()));
    const std::map<QString, QString> autostart = platform::desktopEntryKeys(
        platform::AutostartEntry::content(installed(QStringLiteral("bin/tallyro"))));
    for (const char *key : {"Name", "Comment", "Icon"}) {
        ASSERT_TRUE(entry.contains(QLatin1String(key))) << key;
        EXPECT_FALSE(entry.at(QLatin1String(key)).isEmpty()) << key;
        // The launcher and the login entry must show the same name, comment and icon.
        EXPECT_EQ(entry.at(QLatin1String(key)), autostart.at(QLatin1String(key))) << key;
    }
    EXPECT_EQ(entry.at(QStringLiteral("Icon")), ApplicationIdentity::id());
    EXPECT_FALSE(entry.at(QStringLiteral("Categories")).isEmpty());
    const QStringList command =
        platform::AutostartEntry::parseExecValue(entry.at(QStringLiteral("Exec")));
    ASSERT_FALSE(command.isEmpty());
    // The first word of Exec, looked up in the prefix's bin folder, must be the installed
    // executable.
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("bin/") + command.first())).isExecutable());
}

TEST_F(InstallTreeTest, TheDesktopEntryIsValid)
{
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The test is skipped, not failed, on machines without the validator.
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    const ProgramRun validation = runProgram(validator, {desktopEntry()});
    EXPECT_EQ(validation.exitCode, 0);
    // Warnings and hints are printed too; a clean entry prints nothing.
    EXPECT_EQ(validation.output, QString());
}

TEST_F(InstallTreeTest, TheMetainfoIsValidAndLaunchesTheDesktopEntry)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (validator.isEmpty())
        GTEST_SKIP() << "appstreamcli is not installed (package appstream)";
    const ProgramRun validation = runProgram(
        validator, {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo()});
    EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
    // The launchable must name the desktop entry by its file name, which is the id followed by
    // ".desktop".
    EXPECT_TRUE(contentOf(metainfo()).contains(
        QStringLiteral("<launchable type=\"desktop-id\">%1</launchable>")
            .arg(QFileInfo(desktopEntry()).fileName())
            .toUtf8()));
}

TEST_F(InstallTreeTest, TheProgramPrintsItsUsageAndVersionWithoutADisplay)
{
    QProcessEnvironment terminal = QProcessEnvironment::systemEnvironment();
    // With these variables removed Qt has no display to use, so --version and --help must be
    // answered before any window is needed.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        terminal.remove(QLatin1String(variable));
    const QString program = installed(QStringLiteral("bin/tallyro"));

    const ProgramRun version = runProgram(program, {QStringLiteral("--version")}, terminal);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.output.startsWith(ApplicationIdentity::name() + QLatin1Char(' ')))
        << version.output.toStdString();

    // A -Tallyro option with its value, placed before --help, must not keep the help from
    // printing.
    const ProgramRun help = runProgram(
        program, {QStringLiteral("-TallyroExample"), QStringLiteral("YES"), QStringLiteral("--help")},
        terminal);
    EXPECT_EQ(help.exitCode, 0);
    for (const char *text : {"Usage:", "--version", "--login-launch", "-TallyroDataDirectory"})
        EXPECT_TRUE(help.output.contains(QLatin1String(text))) << text;
}

} // namespace
} // namespace tallyro
