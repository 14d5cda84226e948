#pragma once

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

enum class ChangeAction { added, grew, shrank, removed };

inline constexpr std::array allChangeActions{ChangeAction::added, ChangeAction::grew,
                                             ChangeAction::shrank, ChangeAction::removed};

inline constexpr StoredWordTable<ChangeAction, 4> changeActionWords{{
    {ChangeAction::added, u"added"},
    {ChangeAction::grew, u"grew"},
    {ChangeAction::shrank, u"shrank"},
    {ChangeAction::removed, u"removed"},
}};

enum class ChangeSource { measured, estimated };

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
struct FileChange {
    std::int64_t id = 0;
    LocationID locationID;
    // Folder components below the location's root, outermost first.
    std::vector<QString> folder;
    QString name;
    ChangeAction action = ChangeAction::added;
    // Positive when space was added, negative when it was freed.
    std::int64_t byteDelta = 0;
    QDateTime observedAt;
    LocalDay day;
    ChangeSource source = ChangeSource::measured;
    // Above 1 for a roll-up of smaller files.
    std::int64_t fileCount = 1;
    // File names are bytes. Where the stored folder ("a/b") or name is not valid UTF-8 its
    // text above shows replacement characters, and only these stored bytes find it on disk;
    // null where the text says exactly what is stored.
    QByteArray folderBytes;
    QByteArray nameBytes;

    bool operator==(const FileChange &other) const { return id == other.id; }

    // The name, or "1,234 smaller files" for roll-ups and nameless entries.
    QString displayName(const QLocale &locale = QLocale()) const;

    // Takes the name from its stored bytes; keeps the folder's stored bytes where the text
    // of `folder`, set before, can't hold them.
    void setStoredName(QByteArrayView bytes);
    void keepStoredFolder(QByteArrayView bytes);
    // The folder below the location ("a/b", empty at its root) and the name as on disk.
    QByteArray folderOnDisk() const;
    QByteArray nameOnDisk() const;
};

inline size_t qHash(const FileChange &change, size_t seed = 0)
{
    return ::qHash(change.id, seed);
}

} // namespace tallyro::history
