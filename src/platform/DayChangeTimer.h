#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace tallyro::platform {

// Reports when the local calendar day changes: a timer aimed at the next local midnight,
// aimed again after every firing.
class DayChangeTimer : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    explicit DayChangeTimer(Clock clock = &QDateTime::currentDateTimeUtc,
                            QObject *parent = nullptr);

    // Time from `now` to the start of the next local day, at most maximumWait: the timer
    // counts on a monotonic clock, so a wall clock set by hand is noticed within that time.
    static std::chrono::milliseconds untilNextDay(const QDateTime &now);
    static constexpr std::chrono::hours maximumWait{1};

    // Reports a change of day since the last look, then aims the timer again. Also called
    // after waking and after a time-zone change, when the timer may be off.
    void recheck();

signals:
    void dayChanged();

private:
    QDate localDay() const;

    Clock m_clock;
    QDate m_day;
    QTimer m_timer;
};

} // namespace tallyro::platform
