#pragma once

#include "example/ExampleHistoryBuilder.h"
#include "history/LocalDay.h"

#include <QDateTime>

namespace tallyro::example::ExampleHistory {

// Appends today's scripted events, spread over the part of today that has passed by the check
// time. Whatever the hour, they add exactly 10,400,000,000 bytes and free 2,400,000,000.
void todayChanges(Builder &builder, const history::LocalDay &today, const QDateTime &startOfToday,
                  const QDateTime &checkTime);

} // namespace tallyro::example::ExampleHistory
