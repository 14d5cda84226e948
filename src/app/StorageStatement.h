#pragma once

#include "history/FileChange.h"
#include "history/LocalDay.h"
#include "history/TrackedLocation.h"

#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace tallyro::app::StorageStatement {

// The bytes of a CSV statement: column names, how a change becomes a row and how a cell
// becomes text. Pure functions, safe on any thread.

// A text cell is formula-guarded and quoted as needed; a number cell is written as digits.
using Cell = std::variant<QString, std::int64_t>;

inline constexpr int columnCount = 10;

const QStringList &columns();

QString escape(const Cell &cell);
// The column names as one line ending in CR LF.
QString headerLine();
// The escaped cells joined by commas, ending in CR LF.
QString line(const std::vector<Cell> &cells);
// The ten cells of one change; `location` is null when the change's location is unknown. A
// name, folder or path whose bytes are UTF-8 is written as it is; one whose bytes are not is
// written with each byte that starts no UTF-8 sequence as "\xHH" and every backslash doubled,
// and a folder or path then has a "." component before its part below the location, which no
// path written as it is holds: two files never share a path.
std::vector<Cell> row(const history::FileChange &change, const history::TrackedLocation *location,
                      bool isExample, const QTimeZone &zone);
// "Tallyro-2025-03-07.csv", or "Tallyro-example-2025-03-07.csv".
QString fileName(history::LocalDay lastDay, bool isExample);

// "2025-03-07T14:05:09+0100" in the zone, "Z" for a zero offset.
QString observedAtText(const QDateTime &instant, const QTimeZone &zone);

} // namespace tallyro::app::StorageStatement
