#pragma once

#include "history/LocalDay.h"

#include <QString>
#include <QStringList>

#include <vector>

// Folders that both the drawn days and today's scripted events write into, as '/'-separated
// UTF-8 paths below the location.
namespace tallyro::example::ExampleHistory::Folders {

inline constexpr char downloads[] = "Downloads";
inline constexpr char movieExports[] = "Movies/Exports";
inline constexpr char northwindAssets[] = "Documents/Client Work/Northwind/Assets";
inline constexpr char lumenAssets[] = "Documents/Client Work/Lumen Studio/Assets";
inline constexpr char instagramStories[] =
    "Documents/Client Work/Northwind Traders International/2026 Brand Refresh Campaign/"
    "Deliverables/Social/Instagram Stories/Week 42 \u2013 Final approved exports";
inline constexpr char derivedData[] =
    "Library/Developer/Xcode/DerivedData/Atlas-bxkqvzrfmhdqlp/Build/Intermediates.noindex";
inline constexpr char safariCache[] = "Library/Caches/com.apple.Safari";
inline constexpr char nodeModules[] = "Developer/atlas-web/node_modules";
inline constexpr char projectExports[] = "Projects/Northwind/Exports";
inline constexpr char projectCache[] = "Projects/Northwind/Cache";

// The path components of a '/'-separated path.
inline std::vector<QString> components(const char *path)
{
    const QStringList parts = QString::fromUtf8(path).split(QLatin1Char('/'));
    return {parts.begin(), parts.end()};
}

// The camera card folder of a shooting day, "Footage/2026-03-07 A-cam".
inline std::vector<QString> footageFolder(const history::LocalDay &day)
{
    return {QStringLiteral("Footage"), day.description() + QStringLiteral(" A-cam")};
}

} // namespace tallyro::example::ExampleHistory::Folders
