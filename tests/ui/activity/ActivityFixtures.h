/*
 * Builds the history data the activity tests share: a snapshot with two tracked locations, and
 * file changes made to order on the day that snapshot calls today. A change belongs to the "home"
 * location unless another id is given, so its folder resolves under the home path.
 */
#pragma once

#include "history/FileChange.h"
#include "history/HistorySnapshot.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tallyro::ui::testing {

// The home location's path, which the tests expect to see at the start of folder paths and
// accessible names.
inline const QString home = u"/home/u"_qs;

// Two locations: "Home" at the home folder and "Media" on an external drive.
inline history::HistorySnapshot twoLocations()
{
    history::HistorySnapshot snapshot;
    snapshot.today = {2025, 3, 7};
    history::TrackedLocation homeLocation;
    homeLocation.id = {u"home"_qs};
    homeLocation.name = u"Home"_qs;
    homeLocation.path = home;
    history::TrackedLocation media = homeLocation;
    media.id = {u"media"_qs};
    media.name = u"Media"_qs;
    media.path = u"/media/x"_qs;
    snapshot.locations = {homeLocation, media};
    return snapshot;
}

inline history::FileChange change(std::int64_t id, std::vector<QString> folder, QString name,
                                  std::int64_t byteDelta, QString location = u"home"_qs)
{
    history::FileChange made;
    made.id = id;
    made.locationID = {std::move(location)};
    made.folder = std::move(folder);
    made.name = std::move(name);
    made.byteDelta = byteDelta;
    // A byteDelta of zero counts as grew, since only a negative delta is marked shrank.
    made.action = byteDelta >= 0 ? history::ChangeAction::grew : history::ChangeAction::shrank;
    made.day = {2025, 3, 7};
    made.observedAt = QDateTime(QDate(2025, 3, 7), QTime(15, 41));
    return made;
}

// `count` changes each in its own folder at the root of "home", largest first.
inline std::vector<history::FileChange> spreadChanges(int count)
{
    std::vector<history::FileChange> changes;
    for (int index = 0; index < count; ++index)
        changes.push_back(change(index + 1, {u"folder%1"_qs.arg(index, 4, 10, QChar(u'0'))},
                                 u"f.txt"_qs, 100'000 - index));
    return changes;
}

} // namespace tallyro::ui::testing
