#include "ui/shell/CommandLine.h"

#include "ui/shell/BuildInfo.h"

#include "platform/ApplicationIdentity.h"
#include "platform/AutostartEntry.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace tallyro::shell {

namespace {

// Launch settings are "-Key value" pairs, so a single dash starts a word rather than a run
// of letters: "-TallyroExample" must never read as "-h" or "-v" somewhere inside.
void describe(QCommandLineParser &parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QCoreApplication::translate(
            "CommandLine",
            "%1.\n\n"
            "Settings can be given for one run as -Key value pairs:\n"
            "  -TallyroDataDirectory <folder>  Keeps the history in <folder>.\n"
            "  -TallyroExample YES             Shows the example history.")
            .arg(platform::ApplicationIdentity::comment()));
    // Qt's own help option would also offer --help-all, which only QCoreApplication's
    // exiting parser answers.
    parser.addOption(QCommandLineOption(
        {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
        QCoreApplication::translate("CommandLine", "Displays this help.")));
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        platform::AutostartEntry::loginLaunchArgument().mid(2),
        QCoreApplication::translate("CommandLine",
                                    "Started by the desktop at login (set by Settings).")));
}

} // namespace

CommandLine::Request CommandLine::read(const QStringList &arguments)
{
    QCommandLineParser parser;
    describe(parser);
    // Unknown options are other readers' business, so a failed parse is no error here.
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help")))
        return Request::help;
    if (parser.isSet(QStringLiteral("version")))
        return Request::version;
    return Request::start;
}

QString CommandLine::helpText()
{
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText();
}

QString CommandLine::versionText()
{
    return platform::ApplicationIdentity::name() + QLatin1Char(' ')
        + BuildInfo::current().versionText();
}

} // namespace tallyro::shell
