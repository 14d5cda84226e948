#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// How long a benchmark waits for what it measures before it gives up.
inline constexpr int giveUpMilliseconds = 600'000;

// Runs the event loop until the condition holds, then lets queued work (repaints, freed
// memory handed back) run too. False when it never held.
inline bool runUntil(const std::function<bool()> &condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > giveUpMilliseconds)
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    return true;
}

// Runs the event loop for that long.
inline void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
