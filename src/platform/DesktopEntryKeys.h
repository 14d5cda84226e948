#pragma once

#include <QByteArray>
#include <QString>

#include <map>

namespace tallyro::platform {

// The keys of a desktop entry file's [Desktop Entry] group with their raw values; comments,
// other groups and a key's later repeats are skipped.
std::map<QString, QString> desktopEntryKeys(const QByteArray &content);

} // namespace tallyro::platform
