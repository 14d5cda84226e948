/*
 * Merges a check's walk, which must arrive in ascending byte order of relative path, with the
 * stored inventory read in rel_path order, like a merge join. On a repeat check, stored rows the
 * walk passes are staged as removed, a path found with a different size is staged with its stored
 * size, and a path not stored is staged with a null stored size. On a first check the stored read
 * is never stepped, and each entry is inserted straight into the inventory with the location bound
 * once. Calls go construct, flush each batch in walk order, then finish.
 */
#include "history/InventoryMerge.h"

#include "history/ImmediateTransaction.h"
#include "history/SQLiteConnection.h"
#include "history/SQLiteError.h"

#include <stdexcept>

#include <sqlite3.h>

namespace tallyro::history {

namespace {

// A view of the bytes without copying, compared bytewise; it is valid only while the array lives.
std::string_view bytesOf(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

InventoryMerge::InventoryMerge(SQLiteConnection &connection, const LocationID &id, Kind kind,
                               const std::function<void(const ScanProgress &)> &progress)
    : m_connection(connection), m_kind(kind), m_progress(progress),
      m_stored(connection.prepare(QStringLiteral(
          "SELECT rel_path, size FROM inventory WHERE location_id = ? ORDER BY rel_path"))),
      // Parameter 3 is the stored size of a repeat check's file, or the location of a
      // first check's inventory row, bound once here.
      m_stage(connection.prepare(
          kind == Kind::firstCheck
              ? QStringLiteral("INSERT INTO inventory (location_id, rel_path, size) "
                               "VALUES (?3, ?1, ?2)")
              : QStringLiteral("INSERT INTO temp.staging (rel_path, size, stored_size) "
                               "VALUES (?1, ?2, ?3)"))),
      m_stageRemoved(connection.prepare(
          QStringLiteral("INSERT INTO temp.removed (rel_path, size) VALUES (?, ?)")))
{
    m_stored.bind({id.rawValue});
    // sqlite3_reset keeps bindings, so parameter 3 stays bound for every later stage(), which
    // rebinds only 1 and 2.
    if (kind == Kind::firstCheck)
        m_stage.bind({std::nullopt, std::nullopt, id.rawValue});
    else
        advance();
}

void InventoryMerge::flush(const std::vector<ScanEntry> &batch)
{
    const auto mergeBatch = [&] {
        for (const ScanEntry &entry : batch)
            merge(entry);
    };
    // A repeat check's batch runs in its own transaction, or in a savepoint when one is already
    // open.
    if (m_kind == Kind::firstCheck)
        mergeBatch();
    else
        inTransaction(m_connection, QStringLiteral("BEGIN"), mergeBatch);
}

void InventoryMerge::progress(const ScanProgress &progress)
{
    if (m_progress)
        m_progress(progress);
}

void InventoryMerge::finish()
{
    // After the last batch every stored row the walk never reached is gone from disk: all are
    // staged as removed in one transaction.
    if (m_hasStored) {
        inTransaction(m_connection, QStringLiteral("BEGIN"), [this] {
            while (m_hasStored) {
                stageRemoved();
                advance();
            }
        });
    }
    sqlite3_reset(m_stored.handle());
}

void InventoryMerge::merge(const ScanEntry &entry)
{
    const std::string_view path = bytesOf(entry.relativePath);
    // Out of order, the merge would take stored files for removed and found ones for new.
    if (!m_previousPath.isEmpty() && bytesOf(m_previousPath) >= path)
        throw std::logic_error("check walk out of inventory order");
    m_previousPath = entry.relativePath;
    // With stored a, b, d and the walk at c: a and b are staged as removed, the loop stops at d,
    // and c is staged as new.
    while (m_hasStored && storedPath() < path) {
        stageRemoved();
        advance();
    }
    if (m_hasStored && storedPath() == path) {
        // An equal size means the file is unchanged, and nothing is staged for it.
        const std::int64_t storedSize = sqlite3_column_int64(m_stored.handle(), 1);
        if (storedSize != entry.size)
            stage(entry, storedSize);
        advance();
        return;
    }
    stage(entry, std::nullopt);
}

void InventoryMerge::advance()
{
    m_hasStored = m_stored.step();
}

std::string_view InventoryMerge::storedPath() const
{
    sqlite3_stmt *handle = m_stored.handle();
    // The column text is valid only until the next step or reset, so the view must not be kept
    // past advance().
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(handle, 0));
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(handle, 0))};
}

void InventoryMerge::stageRemoved()
{
    sqlite3_stmt *stored = m_stored.handle();
    sqlite3_stmt *handle = m_stageRemoved.handle();
    sqlite3_reset(handle);
    int result = sqlite3_bind_text(handle, 1,
                                   reinterpret_cast<const char *>(sqlite3_column_text(stored, 0)),
                                   sqlite3_column_bytes(stored, 0), SQLITE_TRANSIENT);
    if (result == SQLITE_OK)
        result = sqlite3_bind_int64(handle, 2, sqlite3_column_int64(stored, 1));
    if (result == SQLITE_OK)
        result = sqlite3_step(handle);
    // An insert's successful step gives SQLITE_DONE; a failed bind or step throws with the
    // connection's message.
    if (result != SQLITE_DONE)
        throw SQLiteError(result, m_connection.errorMessage());
}

// Bound in place rather than copied: on a first check this runs once per file, and each
// entry outlives its step.
void InventoryMerge::stage(const ScanEntry &entry, std::optional<std::int64_t> storedSize)
{
    sqlite3_stmt *handle = m_stage.handle();
    sqlite3_reset(handle);
    int result = sqlite3_bind_text(handle, 1, entry.relativePath.constData(),
                                   static_cast<int>(entry.relativePath.size()), SQLITE_STATIC);
    if (result == SQLITE_OK)
        result = sqlite3_bind_int64(handle, 2, entry.size);
    // On a first check parameter 3 keeps the location bound in the constructor.
    if (result == SQLITE_OK && m_kind == Kind::repeatCheck)
        result = storedSize ? sqlite3_bind_int64(handle, 3, *storedSize)
                            : sqlite3_bind_null(handle, 3);
    if (result == SQLITE_OK)
        result = sqlite3_step(handle);
    if (result != SQLITE_DONE)
        throw SQLiteError(result, m_connection.errorMessage());
}

} // namespace tallyro::history
