/*
 * Gives each test a new HistoryStore in its own temporary folder. Helpers run a body on the
 * store's writer or reader queue and wait for its result, or count the rows of a table.
 */
#pragma once

#include "history/HistoryStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace tallyro::history {

// A fresh history in a temporary folder; tests run store operations on its queues
// and wait for them.
class HistoryStoreFixture : public testing::Test {
protected:
    HistoryStoreFixture() : store(std::make_unique<HistoryStore>(folder.filePath("Tallyro"))) {}

    template<typename Body>
    auto onWriter(Body body)
    {
        return store->writer().performAndWait(std::move(body));
    }

    template<typename Body>
    auto onReader(Body body)
    {
        return store->reader().performAndWait(std::move(body));
    }

    void execOnWriter(const QString &sql)
    {
        onWriter([sql](SQLiteConnection &connection) { connection.exec(sql); });
    }

    std::int64_t rowCount(const QString &table, const QString &where = "1")
    {
        return onReader([&](SQLiteConnection &connection) {
            return connection.scalarInt64("SELECT COUNT(*) FROM " + table + " WHERE " + where)
                .value_or(-1);
        });
    }

    // Declared before store, so the temporary folder exists when the store's constructor is handed
    // a path inside it.
    QTemporaryDir folder;
    std::unique_ptr<HistoryStore> store;
};

} // namespace tallyro::history
