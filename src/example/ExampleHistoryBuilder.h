#pragma once

#include "history/FileChange.h"
#include "history/LocationID.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <vector>

namespace tallyro::example::ExampleHistory {

// Collects the measured changes of one example build, numbering them as they come.
struct Builder {
    // Day starts, local days and clock times of the changes are taken in this zone.
    QTimeZone calendar;
    std::vector<history::FileChange> changes;
    std::int64_t nextID = 1;

    // Appends one measured change of one file: the size is signed by the action and the day
    // is the local day of observedAt.
    void append(const history::LocationID &location, std::vector<QString> folder, QString name,
                history::ChangeAction action, std::int64_t size, const QDateTime &observedAt);
};

} // namespace tallyro::example::ExampleHistory
