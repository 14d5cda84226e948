/*
 * Checks that CommandLine::read maps an argument list to start, help or version, and that the help
 * and version texts name the expected options and the build's version.
 */
#include "BuildInfo.h"
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace tallyro::shell {
namespace {

TEST(CommandLine, AnswersUsageAndVersionAndLeavesEveryOtherArgumentToItsReader)
{
    using Request = CommandLine::Request;
    // One argument list, without the program name, and the request read must return for it.
    struct Case {
        QStringList arguments;
        Request request;
    };
    const Case cases[] = {
        {{}, Request::start},
        {{"--help"}, Request::help},
        {{"-h"}, Request::help},
        {{"-?"}, Request::help},
        {{"--version"}, Request::version},
        {{"-v"}, Request::version},
        {{"-TallyroExample", "YES", "--help"}, Request::help},
        // Launch settings whose names hold an "h" or a "v" are words, not runs of letters.
        {{"-TallyroDataDirectory", "/home/vh/history"}, Request::start},
        {{"-TallyroShowsHistory", "YES"}, Request::start},
        {{"--login-launch"}, Request::start},
        {{"-reverse", "-style", "fusion", "--unknown"}, Request::start},
    };
    for (const Case &test : cases) {
        // The program name is put in front so read gets a list shaped like argv; on failure the
        // whole list is printed.
        const QStringList arguments = QStringList{QStringLiteral("tallyro")} + test.arguments;
        EXPECT_EQ(CommandLine::read(arguments), test.request)
            << arguments.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(CommandLine, UsageNamesTheOptionsAndTheLaunchSettings)
{
    const QString help = CommandLine::helpText();
    for (const char *text : {"--help", "--version", "--login-launch", "-TallyroDataDirectory",
                             "-TallyroExample"})
        EXPECT_TRUE(help.contains(QLatin1String(text))) << text;
    // The version text is exactly "Tallyro " followed by the build's own version text.
    EXPECT_EQ(CommandLine::versionText(),
              QStringLiteral("Tallyro ") + BuildInfo::current().versionText());
}

} // namespace
} // namespace tallyro::shell
