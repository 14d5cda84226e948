// Takes a history as the program does, leaves a first check's write transaction open on a
// thread stuck in a file system, and on a line on its input quits as the program does when
// its wind-down ran out of time. Arguments: the data folder, a path on the stuck file system.
#include "HistoryClaim.h"

#include "history/HistoryStore.h"
#include "platform/ExitLeavingStuckThreads.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

#include <iostream>
#include <string>

using namespace tallyro;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString dataFolder = QFile::decodeName(argv[1]);
    const QByteArray stuckPath = argv[2];
    shell::HistoryClaim claim = shell::HistoryClaim::make(dataFolder, true);
    if (claim.outcome() != shell::HistoryClaim::Outcome::open || !claim.instance())
        return 3;
    history::HistoryStore store(dataFolder);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    store.writer().performAndWait([now](history::SQLiteConnection &connection) {
        history::HistoryStore::insertExport(connection, QStringLiteral("committed"), now);
    });
    // Stays on the writer's thread, inside its transaction, for as long as the file system
    // keeps the request.
    [[maybe_unused]] const QFuture<void> stuck =
        store.writer().perform([now, stuckPath](history::SQLiteConnection &connection) {
            connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
            history::HistoryStore::insertExport(connection, QStringLiteral("uncommitted"), now);
            struct stat status;
            ::stat(stuckPath.constData(), &status);
        });
    std::string line;
    std::getline(std::cin, line);
    claim.giveUp();
    platform::exitLeavingStuckThreads(0);
}
