#include "platform/DayChangeTimer.h"
#include "platform/MountWatcher.h"
#include "platform/SleepWatcher.h"
#include "platform/TerminationSignal.h"
#include "platform/TimeZoneWatcher.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <sys/mount.h>

namespace tallyro::platform {
namespace {

using namespace std::chrono_literals;

constexpr int eventWaitMilliseconds = 10'000;

QDateTime newYork(int year, int month, int day, int hour, int minute, int second, int millis = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, millis),
                     QTimeZone("America/New_York"))
        .toUTC();
}

TEST(DayChangeTimerTest, AimsAtTheNextLocalMidnightAtMostAnHourAhead)
{
    EXPECT_EQ(DayChangeTimer::untilNextDay(newYork(2024, 3, 9, 23, 30, 0)), 30min);
    // The night after the clocks went forward: the day is 23 hours long.
    EXPECT_EQ(DayChangeTimer::untilNextDay(newYork(2024, 3, 10, 23, 15, 0)), 45min);
    EXPECT_EQ(DayChangeTimer::untilNextDay(newYork(2024, 11, 3, 23, 59, 59, 500)), 500ms);
    EXPECT_EQ(DayChangeTimer::untilNextDay(newYork(2024, 11, 3, 10, 0, 0)), 1h);
}

TEST(DayChangeTimerTest, ReportsEachNewDayOnce)
{
    QDateTime now = newYork(2024, 3, 9, 23, 59, 59, 990);
    DayChangeTimer timer([&] { return now; });
    QSignalSpy changes(&timer, &DayChangeTimer::dayChanged);

    timer.recheck();
    EXPECT_EQ(changes.count(), 0);

    // The timer, aimed 10 ms ahead, fires on its own and finds the new day.
    now = newYork(2024, 3, 10, 0, 0, 1);
    ASSERT_TRUE(changes.wait(eventWaitMilliseconds));
    timer.recheck();
    EXPECT_EQ(changes.count(), 1);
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
    TimeZoneWatcher watcher(zoneFile());
    QSignalSpy changes(&watcher, &TimeZoneWatcher::timeZoneChanged);

    pointZoneAt(QStringLiteral("/usr/share/zoneinfo/Asia/Tokyo"));

    ASSERT_TRUE(changes.wait(eventWaitMilliseconds));
    watcher.recheck();
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(TimeZoneWatcherTest, ReportsAChangedTzVariable)
{
    pointZoneAt(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin"));
    TimeZoneWatcher watcher(zoneFile());
    QSignalSpy changes(&watcher, &TimeZoneWatcher::timeZoneChanged);
    const QByteArray saved = qgetenv("TZ");

    qputenv("TZ", "Asia/Tokyo");
    watcher.recheck();
    qputenv("TZ", saved);
    tzset();

    EXPECT_EQ(changes.count(), 1);
}

// A mount table file that the test edits by hand.
class MountTableFile {
public:
    MountTableFile() { write({1}); }

    QString path() const { return m_folder.filePath("mountinfo"); }
    void write(std::initializer_list<int> ids) const
    {
        QFile file(path());
        file.open(QIODevice::WriteOnly);
        for (const int id : ids)
            file.write(QStringLiteral("%1 1 8:1 / /mnt/%1 rw - ext4 /dev/sda1 rw\n")
                           .arg(id)
                           .toUtf8());
    }

private:
    QTemporaryDir m_folder;
};

TEST(MountWatcherTest, TellsMountsFromUnmountsByTheTable)
{
    MountTableFile table;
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
    EXPECT_EQ(unmounts.count(), 1);

    watcher.recheck();
    EXPECT_EQ(mounts.count(), 2);
    EXPECT_EQ(unmounts.count(), 1);
}

TEST(MountWatcherTest, HearsARealMountAndUnmount)
{
    QTemporaryDir point;
    MountWatcher watcher;
    ASSERT_TRUE(watcher.isWatching());
    QSignalSpy mounts(&watcher, &MountWatcher::mounted);
    QSignalSpy unmounts(&watcher, &MountWatcher::unmounted);
    const QByteArray target = QFile::encodeName(point.path());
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
    watcher.prepareForSleep(true);
    EXPECT_EQ(wakes.count(), 0);
    watcher.prepareForSleep(false);
    EXPECT_EQ(wakes.count(), 1);
}

TEST(TerminationSignalTest, DeliversSigtermOnTheEventLoop)
{
    TerminationSignal termination;
    QSignalSpy received(&termination, &TerminationSignal::received);
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(received.wait(eventWaitMilliseconds));
}

} // namespace
} // namespace tallyro::platform
