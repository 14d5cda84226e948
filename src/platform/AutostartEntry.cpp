/*
 * Writes, reads back and removes the XDG autostart desktop entry. content builds the file, with
 * execValue quoting each argument and then escaping the joined string value. isInstalled reverses
 * that path through desktopEntryKeys and parseExecValue and compares the first argument with the
 * program. install replaces the file through QSaveFile, and both install and remove report
 * failures by throwing AutostartError.
 */
#include "platform/AutostartEntry.h"

#include "platform/ApplicationIdentity.h"
#include "platform/AutostartError.h"
#include "platform/DesktopEntryKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace tallyro::platform {

namespace {

// Any of these characters puts an argument in double quotes; parseExecValue rejects any of them
// found outside quotes.
const QString reservedCharacters = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// Inside double quotes only these four characters get a backslash before them.
const QString escapedInQuotes = QStringLiteral("\"`$\\");

QString quotedArgument(QString argument)
{
    // "%" is doubled before quoting so the argument never forms a field code;
    // withoutFieldCodeEscapes halves it again on reading.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // An empty argument is quoted as "" so it still counts as one argument.
    const bool needsQuotes = argument.isEmpty()
        || std::any_of(argument.cbegin(), argument.cend(),
                       [](QChar character) { return reservedCharacters.contains(character); });
    if (!needsQuotes)
        return argument;
    QString quoted = QStringLiteral("\"");
    // For example, my$x becomes "my\$x".
    for (const QChar character : std::as_const(argument)) {
        if (escapedInQuotes.contains(character))
            quoted += QLatin1Char('\\');
        quoted += character;
    }
    return quoted + QLatin1Char('"');
}

// The escapes of every string value, applied on top of the quoting of Exec.
QString escapedStringValue(const QString &text)
{
    QString escaped;
    for (const QChar character : text) {
        switch (character.unicode()) {
        // A backslash written by quotedArgument is doubled again here, so "\$" reaches the file as
        // "\\$".
        case '\\': escaped += QStringLiteral("\\\\"); break;
        case '\n': escaped += QStringLiteral("\\n"); break;
        case '\t': escaped += QStringLiteral("\\t"); break;
        case '\r': escaped += QStringLiteral("\\r"); break;
        default: escaped += character;
        }
    }
    return escaped;
}

std::optional<QString> unescapedStringValue(const QString &value)
{
    QString text;
    for (qsizetype index = 0; index < value.size(); ++index) {
        if (value[index] != QLatin1Char('\\')) {
            text += value[index];
            continue;
        }
        // A trailing lone backslash or an unknown escape makes the whole value unreadable instead
        // of passing it through.
        if (++index == value.size())
            return std::nullopt;
        switch (value[index].unicode()) {
        case '\\': text += QLatin1Char('\\'); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 't': text += QLatin1Char('\t'); break;
        case 'r': text += QLatin1Char('\r'); break;
        case 's': text += QLatin1Char(' '); break;
        default: return std::nullopt;
        }
    }
    return text;
}

std::optional<QString> withoutFieldCodeEscapes(const QString &argument)
{
    QString text;
    for (qsizetype index = 0; index < argument.size(); ++index) {
        // Each character is copied first, so "%%" leaves one "%" once ++index skips the second; a
        // lone "%" or one followed by anything else fails.
        text += argument[index];
        if (argument[index] != QLatin1Char('%'))
            continue;
        // Only "%%" can appear in what this application writes.
        if (index + 1 == argument.size() || argument[index + 1] != QLatin1Char('%'))
            return std::nullopt;
        ++index;
    }
    return text;
}

// A missing key reads as an empty string, so an absent Hidden counts as not hidden.
QString valueOf(const std::map<QString, QString> &keys, const QString &key)
{
    const auto found = keys.find(key);
    return found == keys.end() ? QString() : found->second;
}

} // namespace

QString AutostartEntry::loginLaunchArgument()
{
    return QStringLiteral("--login-launch");
}

bool AutostartEntry::isLoginLaunch(const QStringList &arguments)
{
    // mid(1) skips the program name, so only real arguments count.
    return arguments.mid(1).contains(loginLaunchArgument());
}

QString AutostartEntry::filePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG base-directory rules ignore a relative value.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    // With XDG_CONFIG_HOME unset or relative and home /home/u, this gives
    // /home/u/.config/autostart/tallyro.desktop.
    return QDir(base).filePath(QStringLiteral("autostart/tallyro.desktop"));
}

QString AutostartEntry::execValue(const QString &program, const QStringList &arguments)
{
    QStringList parts{quotedArgument(program)};
    for (const QString &argument : arguments)
        parts.append(quotedArgument(argument));
    // The arguments are joined with single spaces before the string-value escapes apply.
    return escapedStringValue(parts.join(QLatin1Char(' ')));
}

QStringList AutostartEntry::parseExecValue(const QString &value)
{
    const std::optional<QString> text = unescapedStringValue(value);
    if (!text)
        return {};
    QStringList arguments;
    // current is unset between arguments, so runs of blanks add nothing, while a quoted "" sets it
    // to an empty string and still yields an argument.
    std::optional<QString> current;
    bool quoted = false;
    for (qsizetype index = 0; index < text->size(); ++index) {
        const QChar character = text->at(index);
        if (quoted) {
            if (character == QLatin1Char('"')) {
                quoted = false;
                continue;
            }
            // Inside quotes a backslash keeps the next character literally; a backslash at the
            // very end makes the value unreadable.
            if (character == QLatin1Char('\\')) {
                if (++index == text->size())
                    return {};
                *current += text->at(index);
                continue;
            }
            *current += character;
        } else if (character == QLatin1Char(' ') || character == QLatin1Char('\t')) {
            if (current)
                arguments.append(*std::exchange(current, std::nullopt));
        } else if (character == QLatin1Char('"')) {
            quoted = true;
            current = current.value_or(QString());
        } else if (reservedCharacters.contains(character)) {
            return {};
        } else {
            current = current.value_or(QString()) + character;
        }
    }
    // An unclosed quote also gives an empty list.
    if (quoted)
        return {};
    if (current)
        arguments.append(*current);
    QStringList decoded;
    // The "%" doubling is undone per argument only after splitting, and one argument with a lone
    // "%" empties the whole result.
    for (const QString &argument : std::as_const(arguments)) {
        const std::optional<QString> plain = withoutFieldCodeEscapes(argument);
        if (!plain)
            return {};
        decoded.append(*plain);
    }
    return decoded;
}

std::optional<QString> AutostartEntry::programProblem(const QString &program)
{
    const QFileInfo file(program);
    // A missing file and an empty path share the first message; an existing folder or a file that
    // can't be executed gets the second.
    if (program.isEmpty() || !file.exists())
        return tr("Tallyro can't be opened at login: the program %1 no longer exists.")
            .arg(program);
    if (!file.isFile() || !file.isExecutable())
        return tr("Tallyro can't be opened at login: the program %1 can't be run.").arg(program);
    return std::nullopt;
}

QByteArray AutostartEntry::content(const QString &program)
{
    // Named and shown as the application menu's entry, so the desktop's list of startup
    // programs shows the same name and icon.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Comment=%2\n"
                                        "Icon=%3\n"
                                        "Exec=%4\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(escapedStringValue(ApplicationIdentity::name()),
                                  escapedStringValue(ApplicationIdentity::comment()),
                                  ApplicationIdentity::id(),
                                  execValue(program, {loginLaunchArgument()}));
    return text.toUtf8();
}

bool AutostartEntry::isInstalled(const QString &program)
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::map<QString, QString> keys = desktopEntryKeys(file.readAll());
    // Either key switches the entry off, but only on the exact texts "true" and "false".
    if (valueOf(keys, QStringLiteral("Hidden")) == QStringLiteral("true")
        || valueOf(keys, QStringLiteral("X-GNOME-Autostart-enabled")) == QStringLiteral("false"))
        return false;
    const QStringList command = parseExecValue(valueOf(keys, QStringLiteral("Exec")));
    // Only the program is compared and the arguments after it are not checked; an unreadable Exec
    // reads as not installed.
    return !command.isEmpty() && command.first() == program;
}

void AutostartEntry::install(const QString &program)
{
    const QString path = filePath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw AutostartError(tr("The folder %1 couldn't be created.").arg(folder));
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit replaces the entry in one step, so a failed
    // write leaves any earlier entry untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(content(program)) < 0 || !file.commit())
        throw AutostartError(
            tr("%1 couldn't be saved: %2.").arg(path, file.errorString()));
}

void AutostartEntry::remove()
{
    QFile file(filePath());
    // A missing file is no error; only a failed removal of an existing file throws.
    if (file.exists() && !file.remove())
        throw AutostartError(
            tr("%1 couldn't be removed: %2.").arg(file.fileName(), file.errorString()));
}

} // namespace tallyro::platform
