#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tallyro::checking {

// Runs a system tool (looked up in PATH, then in the sbin folders); the text it printed, or
// absent when it is missing or failed.
std::optional<QString> runSystemTool(const QString &program, const QStringList &arguments);

} // namespace tallyro::checking
