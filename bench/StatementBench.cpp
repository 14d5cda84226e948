// Writes the statement of one day holding N measured changes (default 1,000,000) from a
// real history file, and prints the wall time, the statement's size, how far the peak
// resident memory rose during the write and how many threads the write started: the rows
// are read only as fast as the file takes them, so the rise stays small whatever N is.
#include "ProcessMemory.h"
#include "ThreadsStarted.h"

#include "app/StatementRun.h"
#include "history/HistoryStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace tallyro;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const long rows = argc > 1 ? std::stol(argv[1]) : 1000000;
    QTemporaryDir folder;
    history::HistoryStore store(folder.filePath("data"));
    store.writer()
        .perform([rows](history::SQLiteConnection &connection) {
            connection.exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO observations (location_id, folder, name, action, delta, "
                "observed_at, local_day, source, contributor, scan_id) "
                "SELECT 'L', 'Projects/Client A/Assets', 'rendered frame ' || i || '.exr', "
                "'added', i * 4096, 1741352709.0 + i, '2025-03-07', 'measured', '', 1 FROM n")
                                .arg(rows));
        })
        .waitForFinished();

    app::StatementRun::Request request;
    request.plan.days = {{2025, 3, 7}, {2025, 3, 7}};
    request.destination = folder.filePath("Tallyro-2025-03-07.csv");
    history::TrackedLocation location;
    location.id = history::LocationID{QStringLiteral("L")};
    location.name = QStringLiteral("Projects");
    location.path = QStringLiteral("/home/quill/Projects");
    request.locations[location.id] = location;
    const long before = residentKiB();
    resetPeakResident();
    const long threadsBefore = threadsStarted();
    QElapsedTimer timer;
    timer.start();
    const std::int64_t written =
        app::StatementRun::fromStore(store, request,
                                     std::make_shared<history::CancellationFlag>())
            .result();
    const double seconds = static_cast<double>(timer.elapsed()) / 1000.0;
    const long peak = peakResidentKiB();
    const long threads = threadsStarted() - threadsBefore;
    std::printf("rows written        %lld\n", static_cast<long long>(written));
    std::printf("wall seconds        %.2f\n", seconds);
    std::printf("rows per second     %.0f\n", static_cast<double>(written) / seconds);
    std::printf("statement MB        %.1f\n",
                static_cast<double>(QFileInfo(request.destination).size()) / 1e6);
    std::printf("resident before KiB %ld\n", before);
    std::printf("peak during KiB     %ld (rise %ld)\n", peak, peak - before);
    std::printf("threads started     %ld\n", threads);
    return written == rows ? 0 : 1;
}
