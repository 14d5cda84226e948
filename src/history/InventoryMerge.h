#pragma once

#include "history/LocationID.h"
#include "history/SQLiteStatement.h"
#include "history/ScanSink.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace tallyro::history {

class SQLiteConnection;

// Takes a check's walk batch by batch, in the byte order of the inventory's key (see
// walkForCheck), and sets down only what differs from the stored inventory: new and
// resized files in temp.staging, stored files the walk passed by in temp.removed, each
// batch in a transaction of its own. A first check instead writes every file straight
// into the inventory, inside the check's own transaction.
class InventoryMerge : public ScanSink {
public:
    enum class Kind { firstCheck, repeatCheck };

    InventoryMerge(SQLiteConnection &connection, const LocationID &id, Kind kind,
                   const std::function<void(const ScanProgress &)> &progress);

    void flush(const std::vector<ScanEntry> &batch) override;
    void progress(const ScanProgress &progress) override;
    // Sets down the stored files after the walk's last one; once the walk has ended.
    void finish();

private:
    void merge(const ScanEntry &entry);
    void advance();
    std::string_view storedPath() const;
    void stageRemoved();
    void stage(const ScanEntry &entry, std::optional<std::int64_t> storedSize);

    SQLiteConnection &m_connection;
    const Kind m_kind;
    const std::function<void(const ScanProgress &)> &m_progress;
    SQLiteStatement m_stored;
    SQLiteStatement m_stage;
    SQLiteStatement m_stageRemoved;
    bool m_hasStored = false;
    QByteArray m_previousPath;
};

} // namespace tallyro::history
