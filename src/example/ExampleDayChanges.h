#pragma once

#include "example/ExampleHistoryBuilder.h"
#include "example/SplitMix64.h"
#include "history/LocalDay.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <vector>

namespace tallyro::example::ExampleHistory {

// Eight lower-case hexadecimal digits, one raw output each.
QString hexText(SplitMix64 &generator);

// The folder with "{pkg}" replaced by a drawn package path and "{day}" by the day.
std::vector<QString> expandFolder(const std::vector<QString> &folder, const history::LocalDay &day,
                                  SplitMix64 &generator);

// The file name of a pattern. Always draws the seconds of "{time}" first, then the numbers
// and hex texts by kind of placeholder, so that every name costs a predictable set of draws.
QString expandName(const QString &pattern, const history::LocalDay &day,
                   const QDateTime &observedAt, const QTimeZone &calendar, SplitMix64 &generator);

// The seed of the past day at this offset from today.
std::uint64_t daySeed(int offset);

// Appends the drawn changes of one ordinary past day. Without the drive its templates stay
// out of the pool.
void dayChanges(Builder &builder, const history::LocalDay &day, int offset, bool includesDrive);

} // namespace tallyro::example::ExampleHistory
