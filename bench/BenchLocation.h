#pragma once

#include "history/HistoryStore.h"
#include "history/LocationRecord.h"

#include <QDateTime>
#include <QFile>

// The generated tree, added to the store as the one location the check benchmarks check.
inline tallyro::history::LocationRecord addBenchLocation(tallyro::history::HistoryStore &store,
                                                         const QByteArray &root)
{
    tallyro::history::LocationRecord location;
    location.id = tallyro::history::LocationID{QStringLiteral("bench")};
    location.name = location.path = location.scanPath = QFile::decodeName(root);
    location.addedAt = QDateTime::currentDateTimeUtc();
    store.addLocation(location).waitForFinished();
    return location;
}
