#pragma once

#include "history/LocationID.h"
#include "history/SQLiteBindable.h"

#include <QString>

#include <optional>

namespace tallyro::history {

// Narrows a query to one location when one is given: appends " AND location_id = ?" and
// its parameter. Without a location the query covers every location.
inline void appendLocationFilter(QString &sql, SQLiteParameters &parameters,
                                 const std::optional<LocationID> &location)
{
    if (!location)
        return;
    sql += QStringLiteral(" AND location_id = ?");
    parameters.emplace_back(location->rawValue);
}

} // namespace tallyro::history
