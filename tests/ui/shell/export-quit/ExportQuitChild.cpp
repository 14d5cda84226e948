// Takes a history as the program does, starts a statement onto a share, and on a line on
// its input quits as the program does when its wind-down ran out of time while the share
// held the statement, or when the quit was asked for again if the line is "again"; SIGTERM is
// handled as the program handles it, whose event loop has ended by then. Arguments: the data
// folder, the statement's path on the share.
#include "HistoryClaim.h"

#include "app/StatementRun.h"
#include "platform/ExitLeavingStuckThreads.h"
#include "platform/TerminationSignal.h"

#include <QCoreApplication>
#include <QFile>

#include <iostream>
#include <string>

using namespace tallyro;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const platform::TerminationSignal termination;
    shell::HistoryClaim claim = shell::HistoryClaim::make(QFile::decodeName(argv[1]), true);
    if (claim.outcome() != shell::HistoryClaim::Outcome::open || !claim.instance())
        return 3;
    app::StatementRun::Request request;
    request.plan.days = {{2025, 3, 7}, {2025, 3, 7}};
    request.destination = QFile::decodeName(argv[2]);
    request.silenceLimit = std::chrono::seconds(1);
    // More than one block, so that the share is written to before the end.
    std::vector<history::FileChange> rows(5000);
    for (history::FileChange &row : rows) {
        row.name = QStringLiteral("file.bin");
        row.day = request.plan.days.upperBound;
    }
    const auto cancellation = std::make_shared<history::CancellationFlag>();
    [[maybe_unused]] const QFuture<std::int64_t> written =
        app::StatementRun::fromLists(request, std::move(rows), {}, cancellation);
    std::string line;
    std::getline(std::cin, line);
    cancellation->raise();
    claim.giveUp();
    platform::exitLeavingStuckThreads(0, line == "again" ? platform::DelayedWork::leftUndone
                                                         : platform::DelayedWork::awaited);
}
