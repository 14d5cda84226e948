/*
 * Tests the watchers that report system events: a timer for local midnight and for setting the
 * clock, the zone watcher and reader, the mount-table watcher, the sleep watcher and the
 * termination signal. The clock, the zone link, TZ and the mount table are handed to each class so
 * the tests can change them, and recheck runs a check at once instead of waiting for the watcher's
 * own event. Signal spies count the reports, and wait runs the event loop until one comes or the
 * limit passes.
 */
#include "platform/DayChangeTimer.h"
#include "platform/MountWatcher.h"
#include "platform/SleepWatcher.h"
#include "platform/SystemTimeZone.h"
#include "platform/TerminationSignal.h"
#include "platform/TimeZoneWatcher.h"

#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include <sys/mount.h>

namespace tallyro::platform {
namespace {

using fixtures::ScopedTimeZone;

using namespace std::chrono_literals;

// An upper bound only: QSignalSpy::wait returns as soon as the signal comes.
constexpr int eventWaitMilliseconds = 10'000;

// Takes a New York wall time and gives the same instant in UTC.
QDateTime newYork(int year, int month, int day, int hour, int minute, int second, int millis = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, millis),
                     QTimeZone("America/New_York"))
        .toUTC();
}

TEST(DayChangeTimerTest, AimsAtTheNextLocalMidnightAtMostAMinuteAhead)
{
    const QTimeZone zone("America/New_York");
    // From 23:59:30 it is 30 s to midnight.
    EXPECT_EQ(DayChangeTimer::untilNextDay(newYork(2024, 3, 9, 23, 59, 30), zone), 30s);
    // The night after the clocks went forward: the day is 23 hours long.
    EXPECT_EQ(DayChangeTimer::untilNextDay(newYork(2024, 3, 10, 23, 59, 15), zone), 45s);
    // The day the clocks go back is 25 hours long, yet half a second before midnight the wait is
    // 500 ms.
    EXPECT_EQ(DayChangeTimer::untilNextDay(newYork(2024, 11, 3, 23, 59, 59, 500), zone), 500ms);
    // Fourteen hours before midnight the wait is capped at one minute.
    EXPECT_EQ(DayChangeTimer::untilNextDay(newYork(2024, 11, 3, 10, 0, 0), zone), 1min);
    // Midnight is that of the zone asked about.
    const QTimeZone tokyo("Asia/Tokyo");
    // 09:59:50 in New York, UTC-5 before the March change, is 14:59:50 UTC and 23:59:50 in Tokyo
    // at UTC+9, so 10 s remain.
    EXPECT_EQ(DayChangeTimer::untilNextDay(newYork(2024, 3, 9, 9, 59, 50), tokyo), 10s);
}

TEST(DayChangeTimerTest, ReportsEachNewDayOnce)
{
    QDateTime now = newYork(2024, 3, 9, 23, 59, 59, 990);
    // The lambda captures now by reference, so assigning to now moves the timer's clock.
    DayChangeTimer timer([&] { return now; });
    QSignalSpy changes(&timer, &DayChangeTimer::dayChanged);
    QSignalSpy settings(&timer, &DayChangeTimer::clockChanged);

    // A check before midnight reports nothing.
    timer.recheck();
    EXPECT_EQ(changes.count(), 0);

    // The timer, aimed 10 ms ahead, fires on its own and finds the new day.
    now = newYork(2024, 3, 10, 0, 0, 1);
    ASSERT_TRUE(changes.wait(eventWaitMilliseconds));
    // A further check after the timer's own report must not report the day again, and the 1.01 s
    // step is not taken for a setting of the clock.
    timer.recheck();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(settings.count(), 0);
}

// The wall clock against the boot-time clock, which the test cannot move: any jump of the
// test's clock is a setting of the clock, the day changed by it or not.
TEST(DayChangeTimerTest, ReportsAClockSetByHandOnceAsSuch)
{
    const struct {
        const char *name;
        std::chrono::seconds jump;
    } cases[] = {{"a day back", -24h}, {"an hour ahead, same day", 1h}, {"a minute back", -60s}};
    for (const auto &each : cases) {
        QDateTime now = newYork(2024, 3, 9, 12, 0, 0);
        DayChangeTimer timer([&] { return now; });
        QSignalSpy changes(&timer, &DayChangeTimer::dayChanged);
        QSignalSpy settings(&timer, &DayChangeTimer::clockChanged);

        // The jump is made before any check, so the first recheck sees it.
        now = now.addSecs(each.jump.count());
        timer.recheck();
        // The second check sees no further jump, so a count of one shows a setting is reported
        // once rather than at each check. The day-back case also shows no day change reported with
        // it.
        timer.recheck();
        EXPECT_EQ(settings.count(), 1) << each.name;
        EXPECT_EQ(changes.count(), 0) << each.name;
    }
}

class TimeZoneWatcherTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // Replaces the zone link the way the system does: a new link renamed over the old one.
    void pointZoneAt(const QString &target)
    {
        const QString fresh = m_folder.filePath("localtime.new");
        ASSERT_TRUE(QFile::link(target, fresh));
        ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(),
                              QFile::encodeName(zoneFile()).constData()),
                  0);
    }
    QString zoneFile() const { return m_folder.filePath("localtime"); }

    QTemporaryDir m_folder;
};

TEST_F(TimeZoneWatcherTest, ReportsAReplacedZoneLink)
{
    pointZoneAt(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin"));
    // The watcher is made after the first link so that only the replacement counts as a change.
    TimeZoneWatcher watcher(zoneFile());
    QSignalSpy changes(&watcher, &TimeZoneWatcher::timeZoneChanged);

    pointZoneAt(QStringLiteral("/usr/share/zoneinfo/Asia/Tokyo"));

    ASSERT_TRUE(changes.wait(eventWaitMilliseconds));
    // A check after the report finds the zone unchanged and adds nothing.
    watcher.recheck();
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(TimeZoneWatcherTest, ReportsAChangedTzVariableWithTheZoneReadAgain)
{
    pointZoneAt(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin"));
    TimeZoneWatcher watcher(zoneFile());
    QSignalSpy changes(&watcher, &TimeZoneWatcher::timeZoneChanged);
    QByteArray zoneWhenReported;
    // The handler runs as the signal is emitted and records the zone current then, which shows the
    // zone was read again before the report.
    QObject::connect(&watcher, &TimeZoneWatcher::timeZoneChanged, &watcher,
            [&] { zoneWhenReported = SystemTimeZone::current().id(); });
    {
        const ScopedTimeZone tokyo("Asia/Tokyo");
        watcher.recheck();
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(zoneWhenReported, "Asia/Tokyo");
    }
    // Leaving the scope puts TZ back, and the next check reports that change with the zone read
    // from the restored variable.
    watcher.recheck();
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(zoneWhenReported, qgetenv("TZ"));
}

// The zone is read from TZ, else from where the zone file links to, else Qt's answer.
TEST_F(TimeZoneWatcherTest, ReadsTheZoneFromTzOrTheZoneFilesLink)
{
    pointZoneAt(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin"));
    const QString chained = m_folder.filePath("chained");
    // "chained" links to the zone link, so the zone is found only by following links to their end.
    ASSERT_TRUE(QFile::link(zoneFile(), chained));
    const QString copied = m_folder.filePath("copied");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/zoneinfo/Asia/Tokyo"), copied));
    // A leading ":" in TZ is dropped, a path into the zoneinfo tree gives the zone's name, and an
    // empty TZ means UTC.
    const struct {
        std::optional<QByteArray> variable; // unset when absent
        QString zoneFile;
        QByteArray expected;
    } cases[] = {
        {std::nullopt, zoneFile(), "Europe/Berlin"},
        {std::nullopt, chained, "Europe/Berlin"},
        {"Asia/Tokyo", zoneFile(), "Asia/Tokyo"},
        {":America/Chicago", zoneFile(), "America/Chicago"},
        {"/usr/share/zoneinfo/Australia/Perth", zoneFile(), "Australia/Perth"},
        {"", zoneFile(), QTimeZone::utc().id()},
    };
    for (const auto &each : cases) {
        // Sets or unsets TZ for this case only and restores it when the case ends.
        const ScopedTimeZone variable(each.variable);
        EXPECT_EQ(SystemTimeZone::read(each.zoneFile).id(), each.expected)
            << each.variable.value_or("unset").toStdString() << " "
            << each.zoneFile.toStdString();
    }
    const ScopedTimeZone unset(std::nullopt);
    // A copied zone file links nowhere, so with TZ unset the answer is Qt's system zone.
    EXPECT_EQ(SystemTimeZone::read(copied), QTimeZone::systemTimeZone());
}

// A mount table file that the test edits by hand.
class MountTableFile {
public:
    // The table starts with mount 1, so a watcher made afterwards starts from one mount.
    MountTableFile() { write({1}); }

    QString path() const { return m_folder.filePath("mountinfo"); }
    // Mount `id` at /mnt/<id><suffix>.
    void write(std::initializer_list<int> ids, const QString &suffix = {}) const
    {
        QFile file(path());
        // A write-only open truncates, so each write replaces the whole table.
        file.open(QIODevice::WriteOnly);
        // Each line follows the mountinfo columns: mount ID, parent ID 1, device 8:1, root, mount
        // point, options, the "-" separator, filesystem type, source and its options.
        for (const int id : ids)
            file.write(QStringLiteral("%1 1 8:1 / /mnt/%1%2 rw - ext4 /dev/sda1 rw\n")
                           .arg(id)
                           .arg(suffix)
                           .toUtf8());
    }

private:
    QTemporaryDir m_folder;
};

TEST(MountWatcherTest, TellsMountsFromUnmountsByTheTable)
{
    MountTableFile table;
    // The watcher reads the table when made, so only later writes count as changes.
    MountWatcher watcher(table.path());
    QSignalSpy mounts(&watcher, &MountWatcher::mounted);
    QSignalSpy unmounts(&watcher, &MountWatcher::unmounted);

    table.write({1, 2});
    watcher.recheck();
    EXPECT_EQ(mounts.count(), 1);
    EXPECT_EQ(unmounts.count(), 0);

    // One drive replaced by another in the same moment: both are reported.
    table.write({1, 3});
    watcher.recheck();
    EXPECT_EQ(mounts.count(), 2);
    // ID 2 gone and ID 3 new in one check give one unmount and one mount.
    EXPECT_EQ(unmounts.count(), 1);

    // An unchanged table reports nothing.
    watcher.recheck();
    EXPECT_EQ(mounts.count(), 2);
    EXPECT_EQ(unmounts.count(), 1);

    // The next mount given the ID of one gone meanwhile.
    table.write({1, 3}, QStringLiteral("-next"));
    // Each count rises by one, so a known ID at a new mount point is not taken for the mount it
    // named before.
    watcher.recheck();
    EXPECT_EQ(mounts.count(), 3);
    EXPECT_EQ(unmounts.count(), 2);
}

TEST(MountWatcherTest, HearsARealMountAndUnmount)
{
    QTemporaryDir point;
    // Given no path, the watcher reads the system's own table.
    MountWatcher watcher;
    ASSERT_TRUE(watcher.isWatching());
    QSignalSpy mounts(&watcher, &MountWatcher::mounted);
    QSignalSpy unmounts(&watcher, &MountWatcher::unmounted);
    const QByteArray target = QFile::encodeName(point.path());
    // The spies are connected before mounting so the report cannot be missed. Without root the
    // mount fails and the test is skipped.
    if (::mount("tallyro-test", target.constData(), "tmpfs", 0, nullptr) != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root: " << std::strerror(errno);

    EXPECT_TRUE(mounts.wait(eventWaitMilliseconds));
    ASSERT_EQ(::umount(target.constData()), 0);
    EXPECT_TRUE(unmounts.wait(eventWaitMilliseconds));
}

TEST(SleepWatcherTest, ReportsOnlyTheWaking)
{
    SleepWatcher watcher;
    QSignalSpy wakes(&watcher, &SleepWatcher::woke);
    // True means sleep is about to begin, which is not reported.
    watcher.prepareForSleep(true);
    EXPECT_EQ(wakes.count(), 0);
    watcher.prepareForSleep(false);
    EXPECT_EQ(wakes.count(), 1);
}

TEST(TerminationSignalTest, DeliversSigtermOnTheEventLoop)
{
    TerminationSignal termination;
    QSignalSpy received(&termination, &TerminationSignal::received);
    // The signal is raised in this thread, and the report must come through the event loop, which
    // wait runs.
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(received.wait(eventWaitMilliseconds));
}

TEST(TerminationSignalTest, ARequestIgnoredAtStartStaysIgnored)
{
    // As nohup starts a program: hang-ups are ignored before it runs.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    struct sigaction whileWatched = {};
    {
        // The disposition is read while the object exists, then the one from before the test is
        // put back and what it replaced is read.
        TerminationSignal termination;
        ::sigaction(SIGHUP, nullptr, &whileWatched);
    }
    struct sigaction after = {};
    ::sigaction(SIGHUP, &before, &after);
    // Both must still be ignore: the object neither replaced the ignored disposition nor left a
    // handler behind.
    EXPECT_EQ(whileWatched.sa_handler, SIG_IGN);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

} // namespace
} // namespace tallyro::platform
