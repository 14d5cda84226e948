#pragma once

#include "platform/UserDefaults.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace tallyro::platform {

// The user's settings in a QSettings file, with "-Key value" pairs of the command line laid
// over them: a key given as a launch argument reads as that argument for this process, and
// writes still go to the file.
class SettingsUserDefaults final : public UserDefaults {
public:
    SettingsUserDefaults(std::unique_ptr<QSettings> settings, const QStringList &arguments);

    // The one settings file (SettingsFile::standard), with the given command line (the
    // program name first).
    static std::unique_ptr<SettingsUserDefaults> standard(const QStringList &arguments);

    // "-Key value" pairs after the program name; a lone trailing key is ignored.
    static std::map<QString, QString> launchArguments(const QStringList &arguments);

    // Writes what was stored to the file now, for an exit that skips destructors.
    void sync() { m_settings->sync(); }

protected:
    QVariant value(const QString &key) const override;
    void store(const QString &key, const QVariant &value) override;

private:
    std::unique_ptr<QSettings> m_settings;
    std::map<QString, QString> m_arguments;
};

} // namespace tallyro::platform
