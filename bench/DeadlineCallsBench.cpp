// Times questions to a file system that answers, as a statement's blocks are written: each a
// 64 KB write over the start of a temporary file, asked one after the other. Reports the
// questions per second, the CPU time and how many threads asked them.
//
//   deadline_calls_bench [--questions N]
#include "MedianTime.h"
#include "ProcessTime.h"

#include "platform/DeadlineCalls.h"

#include <QByteArray>
#include <QTemporaryFile>

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

using namespace tallyro;
using namespace std::chrono_literals;

namespace {

// Every question writes this many bytes at offset 0, so the file never grows past 64 KB.
constexpr qsizetype blockSize = 64 * 1024;

// Holds the kernel thread id of each call, shared through a pointer that every call captures; the
// mutex serialises the inserts from whichever threads run the calls.
struct Askers {
    std::mutex mutex;
    std::set<long> threads;
};

} // namespace

int main(int argc, char **argv)
{
    std::size_t questions = 20'000;
    // Only --questions is known; any other name prints usage and exits with 2.
    for (int index = 1; index + 1 < argc; index += 2) {
        if (std::strcmp(argv[index], "--questions") == 0) {
            // A value that isn't a number reads as 0 questions.
            questions = std::strtoul(argv[index + 1], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: %s [--questions N]\n", argv[0]);
            return 2;
        }
    }
    QTemporaryFile file;
    if (!file.open()) {
        std::fprintf(stderr, "cannot create a temporary file\n");
        return 1;
    }
    const int handle = file.handle();
    const QByteArray block(blockSize, 'x');
    const platform::DeadlineCalls calls(30s);
    const auto askers = std::make_shared<Askers>();

    const double cpuBefore = cpuSeconds();
    std::size_t asked = 0;
    // Runs all the questions three times and keeps the median wall time; asked receives the count
    // that the body returns.
    const double milliseconds = medianMilliseconds(
        3,
        [&] {
            for (std::size_t index = 0; index < questions; ++index) {
                // Each question is one call, and the lambda copies the handle, the block and the
                // shared pointer, so it does not depend on this frame.
                calls.ask<int>({{QString(), [handle, block, askers] {
                                     {
                                         const std::lock_guard lock(askers->mutex);
                                         // SYS_gettid gives the kernel id of the running thread,
                                         // so the set's size counts the distinct threads across
                                         // all runs.
                                         askers->threads.insert(::syscall(SYS_gettid));
                                     }
                                     return static_cast<int>(
                                         ::pwrite(handle, block.constData(), block.size(), 0));
                                 }}});
            }
            return questions;
        },
        asked);
    // The CPU time covers all three runs, so dividing by 3 gives the mean per run.
    const double cpu = (cpuSeconds() - cpuBefore) / 3;

    std::printf("questions:            %zu (64 KB writes)\n", asked);
    std::printf("median wall:          %.1f ms\n", milliseconds);
    // For example, 20000 questions in 400 ms gives 50000 per second.
    std::printf("questions per second: %.0f\n", static_cast<double>(asked) / milliseconds * 1e3);
    std::printf("CPU per run:          %.3f s\n", cpu);
    std::printf("threads that asked:   %zu\n", askers->threads.size());
    return 0;
}
