#include "ShellWindowsFixture.h"

#include "ui/shell/AboutWindow.h"

#include <QLabel>

namespace tallyro::shell {
namespace {

TEST(BuildInfoTest, VersionTextsWithMissingParts)
{
    const struct {
        BuildInfo build;
        const char *version;
    } cases[] = {
        {{QStringLiteral("0.1.0"), QStringLiteral("abc1234"), {}}, "Version 0.1.0 (abc1234)"},
        {{{}, QStringLiteral("abc1234"), {}}, "Version \u2014 (abc1234)"},
        {{QStringLiteral("0.1.0"), {}, {}}, "Version 0.1.0 (\u2014)"},
        {{}, "Version \u2014 (\u2014)"},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(testCase.build.labelledVersionText(), QString::fromUtf8(testCase.version));
}

TEST(BuildInfoTest, TheRunningBuildKnowsItsVersion)
{
    EXPECT_EQ(BuildInfo::current().version, QStringLiteral("0.1.0"));
}

class AboutWindowTest : public ShellWindowsFixture {};

TEST_F(AboutWindowTest, CopyrightOnlyWhenThereIsOne)
{
    auto model = exampleModel();
    AboutWindow with(*model, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("© X")});
    AboutWindow without(*model, {QStringLiteral("1"), QStringLiteral("2"), QString()});
    EXPECT_TRUE(with.findChild<QLabel *>(QStringLiteral("about.copyright")));
    EXPECT_FALSE(without.findChild<QLabel *>(QStringLiteral("about.copyright")));
    // No gap is left for a missing line.
    EXPECT_LT(without.height(), with.height());
    const auto *version = with.findChild<QLabel *>(QStringLiteral("about.version"));
    EXPECT_EQ(version->text(), QStringLiteral("Version 1 (2)"));
    // The version text stays selectable by mouse, so it can be copied.
    EXPECT_TRUE(version->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
}

TEST_F(AboutWindowTest, LargerTextGrowsTheWindowDownwards)
{
    auto model = exampleModel();
    AboutWindow about(*model, BuildInfo::current());
    const int standardHeight = about.height();
    EXPECT_EQ(about.width(), AboutWindow::fixedWidth);
    // The width stays fixed while a larger text size makes the window taller.
    model->setTextSize(ui::TextSize::extraLarge);
    EXPECT_EQ(about.width(), AboutWindow::fixedWidth);
    EXPECT_GT(about.height(), standardHeight);
}

} // namespace
} // namespace tallyro::shell
