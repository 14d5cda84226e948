#pragma once

#include "history/FileName.h"
#include "history/FolderNames.h"
#include "history/LocalDay.h"
#include "history/LocationID.h"
#include "history/StoredWords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHashFunctions>
#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace tallyro::history {

// One byte each: a day holds millions of changes.
enum class ChangeAction : std::uint8_t { added, grew, shrank, removed };

inline constexpr std::array allChangeActions{ChangeAction::added, ChangeAction::grew,
                                             ChangeAction::shrank, ChangeAction::removed};

inline constexpr StoredWordTable<ChangeAction, 4> changeActionWords{{
    {ChangeAction::added, u"added"},
    {ChangeAction::grew, u"grew"},
    {ChangeAction::shrank, u"shrank"},
    {ChangeAction::removed, u"removed"},
}};

enum class ChangeSource : std::uint8_t { measured, estimated };

inline constexpr StoredWordTable<ChangeSource, 2> changeSourceWords{{
    {ChangeSource::measured, u"measured"},
    {ChangeSource::estimated, u"estimated"},
}};

inline QString storedWord(ChangeAction action)
{
    return storedWordIn(changeActionWords, action);
}

inline std::optional<ChangeAction> changeActionFromStoredWord(QStringView word)
{
    return valueForStoredWord(changeActionWords, word);
}

inline QString storedWord(ChangeSource source)
{
    return storedWordIn(changeSourceWords, source);
}

inline std::optional<ChangeSource> changeSourceFromStoredWord(QStringView word)
{
    return valueForStoredWord(changeSourceWords, word);
}

// One change of one file, or for estimates one roll-up of several smaller files.
// Identity is the id alone: measured changes carry their observation's row id,
// estimated ones the negated row id of their estimate, so the two never collide.
// A day may hold millions: the folder's names are shared between the changes in it, the
// name is kept in blocks shared by the changes read together, the rest is small.
struct FileChange {
    std::int64_t id = 0;
    LocationID locationID;
    // Folder components below the location's root, outermost first, each keeping its bytes.
    FolderNames folder;
    // File names are bytes, and the name keeps them: only those bytes find the file on disk.
    FileName name;
    ChangeAction action = ChangeAction::added;
    ChangeSource source = ChangeSource::measured;
    // Positive when space was added, negative when it was freed.
    std::int64_t byteDelta = 0;
    QDateTime observedAt;
    LocalDay day;
    // Above 1 for a roll-up of smaller files.
    std::int64_t fileCount = 1;

    bool operator==(const FileChange &other) const { return id == other.id; }

    // The name, or "1,234 smaller files" for roll-ups and nameless entries.
    QString displayName(const QLocale &locale = QLocale()) const;

    // Takes the name from its stored bytes.
    void setStoredName(QByteArrayView bytes);
    // The folder below the location ("a/b", empty at its root) and the name as on disk.
    QByteArray folderOnDisk() const;
    QByteArray nameOnDisk() const;
};

// Changes by their addresses in a list that outlives them; the explorer works on these so that
// a day of a million changes is never copied.
using ChangeRefs = std::vector<const FileChange *>;

inline size_t qHash(const FileChange &change, size_t seed = 0)
{
    return ::qHash(change.id, seed);
}

} // namespace tallyro::history
