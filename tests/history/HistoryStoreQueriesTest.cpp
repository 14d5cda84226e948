/*
 * Tests how a history store reads recorded file changes back: lists for one day, folder rankings
 * over a range of days, and exports streamed through a visitor. ChangeQueriesTest builds a real
 * file tree and checks it on three days in a row, so each query sees changes that the fixture's
 * own checks recorded. Two tests instead insert observation rows straight through the writer
 * connection, to fix how stored words and row order are read back. Queries go through store calls
 * and their result(), while exports call HistoryStore::observations on a reader connection.
 */
#include "RecordedHistoryFixture.h"

#include <stdexcept>
#include <tuple>

using namespace tallyro::history;

namespace {

const LocalDay first{2025, 3, 7};
const LocalDay second{2025, 3, 8};
const LocalDay third{2025, 3, 9};

// Every field but the id, which the database picks.
auto fields(const FileChange &change)
{
    // A tuple lets tests both sort changes and compare them. Leaving out the id lets expected
    // changes, which have none, match stored rows.
    return std::tuple(change.locationID.rawValue, change.folder.names(), change.name.text(),
                      change.action,
                      change.byteDelta, change.observedAt, change.day, change.source,
                      change.fileCount);
}

// Every summary sits under location "A", the id the fixture adds its location with.
FolderSummary summary(std::vector<QString> components, ChangeTotals totals)
{
    return {FolderRef{LocationID{"A"}, std::move(components)}, totals};
}

// Three checks of one folder: a starting point, then a day with one change of each kind,
// then a day that cancels out one folder's change.
class ChangeQueriesTest : public RecordedHistoryFixture {
protected:
    ChangeQueriesTest()
    {
        tree.write("docs/report.txt", 100);
        tree.write("docs/deep/more/plan.txt", 50);
        tree.write("top.txt", 10);
        tree.write("Tool.app/Contents/tool", 500);
        location = addLocation("A", tree.root());
        // This first check sets the starting point. A test below shows it records no changes for
        // the first day.
        check(location, at(first, 9));
        // The second day has one change of each kind: new.txt is added with 70, top.txt grows from
        // 10 to 30 for +20, plan.txt is removed for -50, and tool shrinks from 500 to 100 for
        // -400.
        tree.write("docs/new.txt", 70);
        tree.write("top.txt", 30);
        tree.remove("docs/deep/more/plan.txt");
        tree.write("Tool.app/Contents/tool", 100);
        check(location, at(second, 9));
        // This adds 50 bytes to the folder that lost plan.txt's 50 the day before, so over the
        // second and third days that folder nets zero.
        tree.write("docs/deep/more/other.txt", 50);
        check(location, at(third, 9));
    }

    // Source and fileCount keep FileChange's defaults here, so comparisons through fields() expect
    // the store to return those same values.
    FileChange expected(std::vector<QString> folder, const QString &name, ChangeAction action,
                        std::int64_t delta, LocalDay day)
    {
        FileChange change;
        change.locationID = location.id;
        change.folder = std::move(folder);
        change.name = name;
        change.action = action;
        change.byteDelta = delta;
        change.observedAt = at(day, 9);
        change.day = day;
        return change;
    }

    std::vector<FileChange> secondDay()
    {
        return {
            expected({"docs"}, "new.txt", ChangeAction::added, 70, second),
            expected({}, "top.txt", ChangeAction::grew, 20, second),
            expected({"Tool.app", "Contents"}, "tool", ChangeAction::shrank, -400, second),
            expected({"docs", "deep", "more"}, "plan.txt", ChangeAction::removed, -50, second),
        };
    }

    // The changes an export of the days hands over; a visitor error is passed on.
    void exportChanges(DayRange days, const HistoryStore::ChangeVisitor &visitor)
    {
        // A nullopt location exports every location. An exception thrown by the visitor leaves
        // through onReader unchanged.
        onReader([&](SQLiteConnection &connection) {
            HistoryStore::observations(connection, days, std::nullopt, visitor);
        });
    }

    WalkTestTree tree;
    LocationRecord location;
};

TEST_F(ChangeQueriesTest, ADayListsEachRecordedChangeOfTheDay)
{
    std::vector<FileChange> changes = store->changes(second, std::nullopt).result();
    std::vector<FileChange> wanted = secondDay();
    ASSERT_EQ(changes.size(), wanted.size());
    const auto byFields = [](const FileChange &left, const FileChange &right) {
        return fields(left) < fields(right);
    };
    // Both lists are sorted by fields before the pairwise comparison, so the order the store
    // returns does not matter.
    std::sort(changes.begin(), changes.end(), byFields);
    std::sort(wanted.begin(), wanted.end(), byFields);
    for (std::size_t index = 0; index < changes.size(); ++index) {
        EXPECT_EQ(fields(changes[index]), fields(wanted[index]));
        // Ids come from the database and are expected to be positive.
        EXPECT_GT(changes[index].id, 0);
    }
    EXPECT_EQ(store->changes(second, location.id).result().size(), 4u);
    EXPECT_TRUE(store->changes(first, std::nullopt).result().empty());
    // An unknown location gives an empty list rather than an error.
    EXPECT_TRUE(store->changes(second, LocationID{"elsewhere"}).result().empty());
}

TEST_F(ChangeQueriesTest, ContributorsRankFoldersByNetChangeAndDropThoseThatNetZero)
{
    const DayRange days{second, third};
    // Ranked by the size of the net change: 400, then 70, then 20. docs/deep/more loses 50 and
    // then gains 50, so it nets zero and is absent.
    const std::vector<FolderSummary> all{
        summary({"Tool.app"}, {0, 400, 1}),
        summary({"docs"}, {70, 0, 1}),
        summary({}, {20, 0, 1}),
    };
    EXPECT_EQ(store->periodContributors(days, std::nullopt, 10).result(), all);
    // A limit of 2 keeps the first two of the full ranking, and a limit of 0 gives nothing.
    EXPECT_EQ(store->periodContributors(days, location.id, 2).result(),
              std::vector<FolderSummary>(all.begin(), all.begin() + 2));
    EXPECT_TRUE(store->periodContributors(days, std::nullopt, 0).result().empty());
    // On the third day alone, other.txt's +50 shows up under {"docs", "deep"}.
    EXPECT_EQ(store->periodContributors({third, third}, std::nullopt, 10).result(),
              std::vector<FolderSummary>{summary({"docs", "deep"}, {50, 0, 1})});
}

TEST_F(ChangeQueriesTest, ExportVisitsChangesInDayTimeAndIdOrder)
{
    std::vector<FileChange> visited;
    exportChanges({first, third}, [&](const FileChange &change) { visited.push_back(change); });
    // Five is the four changes of the second day plus the one of the third; the first day adds
    // none.
    ASSERT_EQ(visited.size(), 5u);
    const auto order = [](const FileChange &change) {
        return std::tuple(change.day, change.observedAt.toMSecsSinceEpoch(), change.id);
    };
    for (std::size_t index = 1; index < visited.size(); ++index)
        EXPECT_LT(order(visited[index - 1]), order(visited[index]));
    EXPECT_EQ(visited.front().day, second);
    EXPECT_EQ(visited.back().day, third);
    EXPECT_EQ(visited.back().name, "other.txt");
}

TEST_F(ChangeQueriesTest, AnExportStopsAtTheVisitorsErrorAndPassesItOn)
{
    int visits = 0;
    EXPECT_THROW(exportChanges({first, third},
                               [&](const FileChange &) {
                                   // Throwing on the third call and then finding visits still at 3
                                   // shows that no change is visited after the throw.
                                   if (++visits == 3)
                                       throw std::runtime_error("disk full");
                               }),
                 std::runtime_error);
    EXPECT_EQ(visits, 3);
}

TEST_F(RecordedHistoryFixture, OddStoredWordsReadAsTheEverydayCase)
{
    onWriter([](SQLiteConnection &connection) {
        // Each string fills the action and source columns. Unknown action words, the empty one
        // included, read as added, and unknown source words read as measured; 'estimate' is not
        // 'estimated'.
        for (const char *words : {"'exploded', 'measured'", "'grew', 'estimate'",
                                  "'', 'estimated'", "'removed', 'other'"}) {
            connection.exec(QStringLiteral("INSERT INTO observations (location_id, folder, name, "
                                           "action, source, delta, observed_at, local_day, "
                                           "contributor, scan_id) VALUES ('A', 'a//b/', 'f', %1, "
                                           "1, 0, '2025-03-07', '', 1)")
                                .arg(QString::fromLatin1(words)));
        }
    });
    // The rows sit on the first day, because the fixed local_day column is filled with
    // '2025-03-07'.
    const std::vector<FileChange> changes = store->changes(first, std::nullopt).result();
    ASSERT_EQ(changes.size(), 4u);
    std::map<std::int64_t, std::pair<ChangeAction, ChangeSource>> byID;
    for (const FileChange &change : changes) {
        byID[change.id] = {change.action, change.source};
        // The stored folder 'a//b/' splits on '/' and keeps its empty names, giving a, "", b, "".
        EXPECT_EQ(change.folder, (std::vector<QString>{"a", "", "b", ""}));
    }
    // In a fresh table the ids 1 to 4 follow the insertion order of the four strings.
    EXPECT_EQ(byID[1], std::pair(ChangeAction::added, ChangeSource::measured));
    EXPECT_EQ(byID[2], std::pair(ChangeAction::grew, ChangeSource::measured));
    EXPECT_EQ(byID[3], std::pair(ChangeAction::added, ChangeSource::estimated));
    EXPECT_EQ(byID[4], std::pair(ChangeAction::removed, ChangeSource::measured));
}

TEST_F(RecordedHistoryFixture, ADaysChangesComeInRecordedOrderThoughOtherDaysLieBetween)
{
    // Rows 1 to 6, with other days and locations between the rows of a day.
    onWriter([](SQLiteConnection &connection) {
        // Each string fills location_id and local_day; the rows get ids 1 to 6 in this order.
        for (const char *row : {"'A', '2025-03-07'", "'B', '2025-03-08'", "'A', '2025-03-08'",
                                "'B', '2025-03-07'", "'A', '2025-03-09'", "'A', '2025-03-07'"}) {
            connection.exec(QStringLiteral("INSERT INTO observations (location_id, local_day, "
                                           "folder, name, action, source, delta, observed_at, "
                                           "contributor, scan_id) VALUES (%1, 'd', 'f', "
                                           "'added', 'measured', 1, 0, 'd', 1)")
                                .arg(QString::fromLatin1(row)));
        }
    });
    struct Case {
        LocalDay day;
        std::optional<LocationID> location;
        std::vector<std::int64_t> ids;
    };
    // Every row has the same observed_at, so the order within a day comes down to the id. For
    // example, the first day in both locations gives 1, 4 and 6.
    const std::vector<Case> cases{
        {first, std::nullopt, {1, 4, 6}},
        {first, LocationID{"A"}, {1, 6}},
        {first, LocationID{"B"}, {4}},
        {second, std::nullopt, {2, 3}},
        {third, LocationID{"B"}, {}},
        {LocalDay{2025, 3, 10}, std::nullopt, {}},
    };
    for (const Case &test : cases) {
        std::vector<std::int64_t> ids;
        for (const FileChange &change : store->changes(test.day, test.location).result()) {
            ids.push_back(change.id);
            EXPECT_EQ(change.day, test.day);
        }
        // The day's description tags a failure with the case it belongs to.
        EXPECT_EQ(ids, test.ids) << test.day.description().toStdString();
    }
}

} // namespace

TEST_F(ChangeQueriesTest, ChangesOfOneFolderShareItsNames)
{
    const LocalDay fourth{2025, 3, 10};
    // Each delta is different (10, 20 and 30), so sorting by byteDelta puts the three added files
    // in a fixed order.
    tree.write("a/b/one.txt", 10);
    tree.write("a/b/two.txt", 20);
    tree.write("a/three.txt", 30);
    check(location, at(fourth, 9));

    std::vector<FileChange> changes = store->changes(fourth, std::nullopt).result();
    std::sort(changes.begin(), changes.end(), [](const FileChange &left, const FileChange &right) {
        return left.byteDelta < right.byteDelta;
    });
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].name, "one.txt");
    EXPECT_EQ(changes[1].name, "two.txt");
    EXPECT_EQ(changes[0].folder, (std::vector<QString>{"a", "b"}));
    // one.txt and two.txt both lie in a/b, so their folders share names, while a/three.txt's
    // folder does not.
    EXPECT_TRUE(changes[0].folder.sharesNamesWith(changes[1].folder));
    EXPECT_EQ(changes[2].folder, (std::vector<QString>{"a"}));
    EXPECT_FALSE(changes[2].folder.sharesNamesWith(changes[0].folder));
}
