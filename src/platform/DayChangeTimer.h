#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <QTimer>

#include <chrono>
#include <functional>

namespace tallyro::platform {

// Reports when the local calendar day changes, and when the wall clock was set: a timer
// aimed at the next local midnight but never more than a minute ahead, aimed again after
// every firing. Days are those of the program's zone (SystemTimeZone).
class DayChangeTimer : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    explicit DayChangeTimer(Clock clock = &QDateTime::currentDateTimeUtc,
                            QObject *parent = nullptr);

    // Time from `now` to the start of the next day in `zone`, at most maximumWait: the timer
    // counts on a monotonic clock, so a wall clock set by hand is noticed within that time.
    static std::chrono::milliseconds untilNextDay(const QDateTime &now, const QTimeZone &zone);
    static constexpr std::chrono::minutes maximumWait{1};
    // How far the wall clock may drift from the boot-time clock between two looks before it
    // counts as set.
    static constexpr std::chrono::seconds clockSetTolerance{2};

    // Reports a setting of the clock or a change of day since the last look, then aims the
    // timer again. Also called after waking and after a time-zone change.
    void recheck();

signals:
    void dayChanged();
    // The wall clock moved other than with time (set by hand or by a time server). Stands
    // for a change of day as well: the day may have changed with it.
    void clockChanged();

private:
    QDate localDay(const QDateTime &now) const;
    void aim(const QDateTime &now, std::chrono::milliseconds nowOnBootClock);

    Clock m_clock;
    QDate m_day;
    // The wall and boot-time clocks when the timer was last aimed.
    QDateTime m_aimedAt;
    std::chrono::milliseconds m_aimedAtBootTime{};
    QTimer m_timer;
};

} // namespace tallyro::platform
