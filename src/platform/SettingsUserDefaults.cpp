/*
 * Reads a key from the launch arguments parsed once at construction, then from the settings file;
 * stores go to the file only, so a key given on the command line keeps hiding the stored value for
 * the rest of the process.
 */
#include "platform/SettingsUserDefaults.h"

#include "platform/SettingsFile.h"

namespace tallyro::platform {

SettingsUserDefaults::SettingsUserDefaults(std::unique_ptr<QSettings> settings,
                                           const QStringList &arguments)
    : m_settings(std::move(settings))
    , m_arguments(launchArguments(arguments))
{
}

std::unique_ptr<SettingsUserDefaults> SettingsUserDefaults::standard(const QStringList &arguments)
{
    return std::make_unique<SettingsUserDefaults>(SettingsFile::standard(), arguments);
}

std::map<QString, QString> SettingsUserDefaults::launchArguments(const QStringList &arguments)
{
    std::map<QString, QString> pairs;
    // Starts at 1 to skip the program name. Example: {prog, -Theme, dark, stray, -Last} gives
    // Theme=dark, skips "stray" by one step, and stops before -Last, which has no value; a lone
    // "-" is no key, and a later duplicate key overwrites the earlier one.
    qsizetype index = 1;
    while (index + 1 < arguments.size()) {
        const QString &argument = arguments[index];
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            pairs[argument.mid(1)] = arguments[index + 1];
            index += 2;
        } else {
            index += 1;
        }
    }
    return pairs;
}

QVariant SettingsUserDefaults::value(const QString &key) const
{
    const auto argument = m_arguments.find(key);
    if (argument != m_arguments.end())
        return argument->second;
    return m_settings->value(key);
}

void SettingsUserDefaults::store(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
}

} // namespace tallyro::platform
