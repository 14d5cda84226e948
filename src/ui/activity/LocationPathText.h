#pragma once

#include "history/HistorySnapshot.h"
#include "history/LocationID.h"

#include <QDir>
#include <QString>

#include <vector>

namespace tallyro::ui {

// A folder of a location as the rows show it: the location's path joined with the components,
// abbreviated; empty when the location is no longer in the snapshot.
QString locationPathText(const history::HistorySnapshot &history,
                         const history::LocationID &locationID,
                         const std::vector<QString> &components,
                         const QString &home = QDir::homePath());

} // namespace tallyro::ui
