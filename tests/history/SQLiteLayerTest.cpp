/*
 * Tests the SQLite wrapper through a real database file in a temporary folder: how each kind of
 * value is bound and stored, how columns read back when empty or NULL, what scalar queries return,
 * how a failing script reports its error, and how long a statement keeps its connection. Each test
 * gets a fresh fixture with one table t holding a single column a, and typeAndValue turns a bound
 * value into SQLite's own typeof and quote text for comparison.
 */
#include "history/SQLiteConnection.h"
#include "history/SQLiteError.h"
#include "history/SQLiteStatement.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sqlite3.h>

using namespace tallyro::history;

namespace {

class SQLiteLayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        connection = SQLiteConnection::open(folder.filePath("test.sqlite"), false);
        // Column a has no declared type, so SQLite keeps each value in the storage class it was
        // bound with, which is what typeof reports.
        connection->exec("CREATE TABLE t (a)");
    }

    QString typeAndValue(const SQLiteBindable &value)
    {
        // Emptying the table first leaves exactly one row, so the single step reads the value just
        // inserted.
        connection->run("DELETE FROM t");
        connection->run("INSERT INTO t (a) VALUES (?)", {value});
        SQLiteStatement statement = connection->prepare("SELECT typeof(a), quote(a) FROM t");
        statement.bind({});
        EXPECT_TRUE(statement.step());
        return statement.text(0) + " " + statement.text(1);
    }

    QTemporaryDir folder;
    std::shared_ptr<SQLiteConnection> connection;
};

TEST_F(SQLiteLayerTest, BindsEachKindOfValueAsItsStoredForm)
{
    // 1'700'000'000'250 ms is 1700000000.25 seconds, which the table below expects stored as a
    // real. An empty QByteArray is expected as a zero-length blob, not NULL, and text with an
    // embedded NUL is expected to quote only up to it.
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(1'700'000'000'250, Qt::UTC);
    const struct {
        SQLiteBindable value;
        QString stored;
    } cases[] = {
        {std::int64_t{-9'000'000'000'000}, "integer -9000000000000"},
        {2.5, "real 2.5"},
        {true, "integer 1"},
        {false, "integer 0"},
        {instant, "real 1700000000.25"},
        {QString("snow \u2603"), "text 'snow \u2603'"},
        {QString::fromUtf8("ab\0cd", 5), "text 'ab'"},
        {QByteArray("\x01\x02", 2), "blob X'0102'"},
        {QByteArray(), "blob X''"},
        {std::optional<int>(), "null NULL"},
        {std::optional<int>(7), "integer 7"},
    };
    // The streamed text names the case that failed.
    for (const auto &testCase : cases)
        EXPECT_EQ(typeAndValue(testCase.value), testCase.stored) << testCase.stored.toStdString();
}

TEST_F(SQLiteLayerTest, ReadsColumnsBackWithTheirNullForms)
{
    // Rows in insertion order: a zero-length blob, a NULL, and a real.
    connection->run("INSERT INTO t (a) VALUES (?), (?), (?)",
                    {QByteArray(), std::nullopt, 1'700'000'000.5});
    SQLiteStatement statement = connection->prepare("SELECT a FROM t ORDER BY rowid");
    statement.bind({});
    ASSERT_TRUE(statement.step());
    // A zero-length blob reads back as absent, not as an empty array.
    EXPECT_EQ(statement.blob(0), std::nullopt);
    ASSERT_TRUE(statement.step());
    // For a NULL column, text gives an empty string and the optional readers give nullopt.
    EXPECT_EQ(statement.text(0), QString());
    EXPECT_EQ(statement.optionalInstant(0), std::nullopt);
    EXPECT_EQ(statement.optionalInteger(0), std::nullopt);
    ASSERT_TRUE(statement.step());
    // 1700000000.5 seconds comes back as 1'700'000'000'500 ms in UTC.
    EXPECT_EQ(statement.instant(0), QDateTime::fromMSecsSinceEpoch(1'700'000'000'500, Qt::UTC));
    EXPECT_FALSE(statement.step());
}

TEST_F(SQLiteLayerTest, ScalarIsTheFirstRowAndAbsentForNoRowOrNull)
{
    connection->run("INSERT INTO t (a) VALUES (NULL), (3), (4)");
    EXPECT_EQ(connection->scalarInt64("SELECT a FROM t WHERE a > ? ORDER BY a", {2}), 3);
    EXPECT_EQ(connection->scalarInt64("SELECT a FROM t WHERE a > 9"), std::nullopt);
    // SQLite sorts NULL first, so the first row is the NULL and the result is absent: the scalar
    // does not skip on to the 3.
    EXPECT_EQ(connection->scalarInt64("SELECT a FROM t ORDER BY a"), std::nullopt);
}

TEST_F(SQLiteLayerTest, ScriptStopsAtTheFailingStatementWithItsCodeAndMessage)
{
    try {
        // The first insert runs before the second fails.
        connection->exec("INSERT INTO t VALUES (1); INSERT INTO missing VALUES (2);");
        FAIL() << "no error";
    } catch (const SQLiteError &error) {
        EXPECT_EQ(error.code(), SQLITE_ERROR);
        // code, description and what() all carry the same error: code 1 is SQLITE_ERROR, and the
        // text is "SQLite error <code>: <message>".
        EXPECT_EQ(error.description(), "SQLite error 1: no such table: missing");
        EXPECT_STREQ(error.what(), "SQLite error 1: no such table: missing");
    }
    // A count of 1 shows the statement before the failure stays applied.
    EXPECT_EQ(connection->scalarInt64("SELECT COUNT(*) FROM t"), 1);
}

TEST_F(SQLiteLayerTest, StatementKeepsItsConnectionOpen)
{
    SQLiteStatement statement = connection->prepare("SELECT COUNT(*) FROM t");
    // The test's own pointer is dropped, yet the statement still runs, so the statement holds its
    // own share of the connection.
    connection.reset();
    statement.bind({});
    ASSERT_TRUE(statement.step());
    EXPECT_EQ(statement.integer(0), 0);
}

TEST(SQLiteConnectionOpen, FailureReportsSQLitesMessage)
{
    QTemporaryDir folder;
    try {
        // The folder "missing" does not exist, so SQLite cannot create the file.
        SQLiteConnection::open(folder.filePath("missing/file.sqlite"), false);
        FAIL() << "opened";
    } catch (const SQLiteError &error) {
        EXPECT_EQ(error.code(), SQLITE_CANTOPEN);
        EXPECT_EQ(error.message(), "unable to open database file");
    }
}

} // namespace
