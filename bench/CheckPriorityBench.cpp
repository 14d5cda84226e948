// Times a repeat check of a generated tree alone and beside one CPU-bound process, and how
// soon a check ends once it is cancelled part way, alone and beside that process. Each
// figure is the median of several runs.
//
//   check_priority_bench [--files N] [--runs R] [--cpu C] [--dir D]
//
// --cpu C pins this process and the busy one to CPU C, so that they compete for one
// processor however idle the others are.
#include "BenchArguments.h"
#include "BenchLocation.h"
#include "BenchTree.h"
#include "MedianTime.h"
#include "ProcessTime.h"

#include "history/CancellationError.h"
#include "history/CancellationFlag.h"
#include "history/HistoryStore.h"
#include "history/ScanRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tallyro::history;

namespace {

struct Settings {
    std::int64_t files = 20'000;
    int runs = 3;
    std::optional<int> cpu;
    QString base = QDir::tempPath();
};

Settings readSettings(int argc, char **argv)
{
    const BenchArguments arguments(argc, argv);
    Settings settings;
    settings.files = arguments.number("--files", settings.files);
    settings.runs = arguments.count("--runs", settings.runs);
    if (arguments.text("--cpu"))
        settings.cpu = int(arguments.number("--cpu", 0));
    settings.base = arguments.folder("--dir", settings.base);
    return settings;
}

void pinToCpu(int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (::sched_setaffinity(0, sizeof set, &set) != 0) {
        std::perror("sched_setaffinity");
        std::exit(1);
    }
}

// A process that only computes, at the default priority, on the CPUs this thread may use.
class BusyProcess {
public:
    BusyProcess() : m_pid(::fork())
    {
        if (m_pid == 0) {
            volatile std::uint64_t counter = 0;
            for (;;)
                counter = counter + 1;
        }
    }
    ~BusyProcess()
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    BusyProcess(const BusyProcess &) = delete;
    BusyProcess &operator=(const BusyProcess &) = delete;

private:
    pid_t m_pid;
};

class Checks {
public:
    Checks(HistoryStore &store, LocationRecord location, ScanRules rules)
        : m_store(store), m_location(std::move(location)), m_rules(std::move(rules))
    {
    }

    QFuture<CheckCommit> start(std::shared_ptr<CancellationFlag> flag)
    {
        return m_store.recordCheck(m_location, m_rules, std::move(flag),
                                   QTimeZone::systemTimeZone(),
                                   [] { return QDateTime::currentDateTimeUtc(); }, {}, {});
    }

    // A whole check, in milliseconds (median), with the CPU time of the last run.
    double timeWhole(int runs, double &cpu)
    {
        std::size_t unused = 0;
        double cpuBefore = 0;
        const double milliseconds = medianMilliseconds(
            runs,
            [&] {
                cpuBefore = cpuSeconds();
                start(std::make_shared<CancellationFlag>()).waitForFinished();
                return std::size_t{0};
            },
            unused);
        cpu = cpuSeconds() - cpuBefore;
        return milliseconds;
    }

    // From the raise of the flag, `after` into a check, to the check's end, in milliseconds
    // (median); runs where the check ended before the raise are not counted.
    std::optional<double> timeStop(int runs, std::chrono::milliseconds after)
    {
        std::vector<double> times;
        for (int index = 0; index < runs; ++index) {
            const auto flag = std::make_shared<CancellationFlag>();
            QFuture<CheckCommit> checking = start(flag);
            std::this_thread::sleep_for(after);
            if (checking.isFinished())
                continue;
            QElapsedTimer timer;
            timer.start();
            flag->raise();
            try {
                checking.waitForFinished();
            } catch (const CancellationError &) {
                // the end being timed
            }
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        if (times.empty())
            return std::nullopt;
        return median(std::move(times));
    }

private:
    HistoryStore &m_store;
    const LocationRecord m_location;
    const ScanRules m_rules;
};

void printStop(const char *label, const std::optional<double> &milliseconds)
{
    if (milliseconds)
        std::printf("stop %s: %.1f ms from the raise to the check's end\n", label,
                    *milliseconds);
    else
        std::printf("stop %s: every check ended before the raise\n", label);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Settings settings = readSettings(argc, argv);
    if (settings.cpu)
        pinToCpu(*settings.cpu); // before the store's threads start: they inherit it

    QTemporaryDir work(QDir(settings.base).filePath(QStringLiteral("tallyro-bench-XXXXXX")));
    work.setAutoRemove(false);
    const QByteArray root = QFile::encodeName(work.filePath(QStringLiteral("tree")));
    const QString data = work.filePath(QStringLiteral("data"));
    std::printf("generating %lld files in %s%s\n", static_cast<long long>(settings.files),
                root.constData(),
                settings.cpu ? (", pinned to CPU " + std::to_string(*settings.cpu)).c_str()
                             : "");
    bench_tree::generate(root, settings.files);

    HistoryStore store(data);
    const LocationRecord location = addBenchLocation(store, root);
    Checks checks(store, location,
                  ScanRules(location.scanPath, false,
                            defaultExclusionURLs(data, {}, QDir::homePath())));
    double cpu = 0;
    checks.timeWhole(1, cpu); // the starting point
    bench_tree::changeOnePercent(root, settings.files);
    checks.timeWhole(1, cpu); // records the changes; the timed checks find none

    const double alone = checks.timeWhole(settings.runs, cpu);
    std::printf("repeat check alone: %.3f s wall, %.3f s CPU\n", alone / 1000, cpu);
    const auto halfway = std::chrono::milliseconds(static_cast<long long>(alone / 2));
    printStop("alone", checks.timeStop(settings.runs, halfway));
    {
        const BusyProcess busy;
        const double beside = checks.timeWhole(settings.runs, cpu);
        std::printf("repeat check beside a busy process: %.3f s wall, %.3f s CPU\n",
                    beside / 1000, cpu);
        printStop("beside a busy process", checks.timeStop(settings.runs, halfway));
    }
    bench_tree::remove(QFile::encodeName(work.path()));
    return 0;
}
