#pragma once

#include <QObject>

namespace tallyro::platform {

// Reports when the computer wakes from sleep: logind's PrepareForSleep(false) on the system
// bus. Without a system bus or logind nothing is ever reported.
class SleepWatcher : public QObject {
    Q_OBJECT

public:
    explicit SleepWatcher(QObject *parent = nullptr);

public slots:
    // logind's signal: true before sleeping, false after waking.
    void prepareForSleep(bool goingToSleep);

signals:
    void woke();
};

} // namespace tallyro::platform
