#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

namespace tallyro::app {

// Watches a history that another process holds and tells once that process lets it go, so
// that the window opens it without the user's doing: a look at the kernel's table of locks
// each second, off the window's thread, until no process writes the history's files.
class HistoryReleaseWatch final : public QObject {
    Q_OBJECT

public:
    // The processes that keep others from writing the history in `dataDirectory`: they hold
    // an exclusive lock on its database or log (0 for one the kernel doesn't name). Readers
    // hold shared locks for as long as they have it open. Never on the window's thread.
    static std::vector<qint64> writersOf(const QString &dataDirectory);

    HistoryReleaseWatch(const QString &dataDirectory, QObject *parent);

    // Watches until the history is let go, then tells once. Watching already, it goes on.
    void start();

signals:
    void released();

private:
    void look();
    void judge();

    QString m_dataDirectory;
    QTimer m_pause;
    QFutureWatcher<bool> m_look;
};

} // namespace tallyro::app
