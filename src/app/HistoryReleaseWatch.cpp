/*
 * Polls the kernel's lock table for exclusive locks on the history database and its -wal and -shm
 * files. start arms a one-second single-shot timer, whose timeout runs a look on a pool thread.
 * When the look finishes, judge either rearms the timer or emits released, so at most one pause or
 * look is pending at a time.
 */
#include "app/HistoryReleaseWatch.h"

#include "history/HistoryStore.h"
#include "platform/FileLocks.h"

#include <QDir>
#include <QtConcurrent>

#include <chrono>

namespace tallyro::app {

namespace {

constexpr std::chrono::seconds lookInterval{1};

} // namespace

std::vector<qint64> HistoryReleaseWatch::writersOf(const QString &dataDirectory)
{
    const QString database =
        QDir(dataDirectory).filePath(history::HistoryStore::databaseFileName());
    std::vector<qint64> writers;
    // Only exclusive locks count; the shared locks of readers are skipped.
    for (const platform::FileLock &lock : platform::locksOn(
             {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm")})) {
        if (lock.exclusive)
            writers.push_back(lock.process);
    }
    return writers;
}

HistoryReleaseWatch::HistoryReleaseWatch(const QString &dataDirectory, QObject *parent)
    : QObject(parent), m_dataDirectory(dataDirectory)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(lookInterval);
    connect(&m_pause, &QTimer::timeout, this, &HistoryReleaseWatch::look);
    connect(&m_look, &QFutureWatcher<bool>::finished, this, &HistoryReleaseWatch::judge);
}

void HistoryReleaseWatch::start()
{
    // Ignored while a pause or a look is pending, so repeated calls never start a second cycle.
    if (!m_pause.isActive() && !m_look.isRunning())
        m_pause.start();
}

void HistoryReleaseWatch::look()
{
    m_look.setFuture(QtConcurrent::run(
        [dataDirectory = m_dataDirectory] { return !writersOf(dataDirectory).empty(); }));
}

void HistoryReleaseWatch::judge()
{
    // Still held means another one-second pause. Free means released is emitted once, and the
    // watch stays idle until started again.
    if (m_look.result())
        m_pause.start();
    else
        emit released();
}

} // namespace tallyro::app
