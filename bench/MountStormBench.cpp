// Storms the application model with mount events while folders are tracked: every 10 ms for
// 20 s a bind mount is made over one of the folders (or, with --target elsewhere, over a
// folder no location is in) or removed again, as container hosts and snap start-ups make
// them, with --extra-mounts bind mounts of the same drive made before. The model hears them as
// the application does (the mount table's watcher) and refreshes its locations' statuses.
// Prints the highest thread count of the process during the storm, the CPU time of the
// process (and of the storm's own thread) and how soon after the storm every row is right.
//
//   mount_storm_bench [--folders N] [--seconds S] [--interval-ms I] [--thread-cap C] [--dir D]
//                     [--extra-mounts M] [--target covered|elsewhere]
//
// Runs as root in a mount namespace of its own, so the mounts it makes are nobody else's. The
// storm stops early once the process holds --thread-cap threads, so that the machine keeps
// room for other programs. With TALLYRO_REFUSE_MOUNT_LISTING set, the kernel is not asked for
// the numbers it gives mounts for good, as on kernels before Linux 6.8.
#include "BenchArguments.h"
#include "OwnMountNamespace.h"
#include "ProcessMemory.h"
#include "ProcessTime.h"

#include "app/AppModel.h"
#include "app/AppSettings.h"
#include "app/UnavailableLoginItem.h"
#include "checking/DriveInfo.h"
#include "history/HistoryStore.h"
#include "platform/Bookmark.h"
#include "platform/MemoryUserDefaults.h"
#include "platform/MountPicture.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <cstdio>
#include <thread>
#include <vector>

#include <time.h>

using namespace tallyro;

namespace {

struct Settings {
    int folders = 40;
    int seconds = 20;
    int intervalMs = 10;
    int threadCap = 10'000;
    int extraMounts = 0;
    bool coversAFolder = true;
    QString base = QDir::tempPath();
};

Settings readSettings(int argc, char **argv)
{
    const BenchArguments arguments(argc, argv);
    Settings settings;
    settings.folders = arguments.count("--folders", settings.folders);
    settings.seconds = arguments.count("--seconds", settings.seconds);
    settings.intervalMs = arguments.count("--interval-ms", settings.intervalMs);
    settings.threadCap = arguments.count("--thread-cap", settings.threadCap);
    settings.base = arguments.folder("--dir", settings.base);
    settings.extraMounts = int(arguments.number("--extra-mounts", settings.extraMounts));
    settings.coversAFolder = arguments.text("--target").value_or("covered") != "elsewhere";
    return settings;
}

// Empty folders to track, numbered below `folder`.
std::vector<QString> makeFolders(const QString &folder, int count)
{
    std::vector<QString> folders;
    for (int index = 0; index < count; ++index) {
        folders.push_back(QStringLiteral("%1/folders/%2").arg(folder).arg(index));
        QDir().mkpath(folders.back());
    }
    return folders;
}

// The model over the history in `data`, launched as the application launches it (with the
// system's volumes and mount table watcher), its checks paused.
std::unique_ptr<app::AppModel> launchedModel(const QString &data,
                                             platform::MemoryUserDefaults &defaults)
{
    defaults.values[app::AppSettings::checksPausedKey] = true;
    defaults.values[app::AppSettings::startupSetupCompletedKey] = true;
    app::LaunchOptions options;
    options.dataDirectory = data;
    auto model = std::make_unique<app::AppModel>(nullptr, defaults, options);
    model->setLoginItem(std::make_unique<app::UnavailableLoginItem>());
    QCoro::waitFor(model->launch());
    return model;
}

// The folders, stored as tracked locations that were checked before.
void track(const QString &data, const std::vector<QString> &folders,
           const checking::DriveInfo &drive)
{
    history::HistoryStore store(data);
    for (const QString &folder : folders) {
        history::LocationRecord record;
        record.id = history::LocationID{QUuid::createUuid().toString(QUuid::WithoutBraces)};
        record.name = QDir(folder).dirName();
        record.path = record.scanPath = folder;
        record.volumeID = drive.id;
        record.volumeName = drive.name;
        record.bookmark = platform::Bookmark::make(folder);
        record.addedAt = QDateTime::currentDateTimeUtc();
        store.writer().performAndWait([&](history::SQLiteConnection &connection) {
            history::HistoryStore::insertLocation(connection, record);
            connection.run(QStringLiteral("UPDATE locations SET baseline_at = ? WHERE id = ?"),
                           {QDateTime::currentDateTimeUtc(), record.id.rawValue});
        });
    }
}

// Whether the mounts are known by the numbers the kernel gives them for good.
bool areMountsNumbered()
{
    return std::ranges::all_of(platform::MountPicture::taken()->entries(),
                               [](const platform::MountEntry &entry) {
                                   return entry.uniqueId.has_value();
                               });
}

// The lines of the mount table.
int mountCount()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return 0;
    return int(table.readAll().count('\n'));
}

// Binds `source` at `count` new folders below `folder`; false when one was refused.
bool bindMany(const QString &source, const QString &folder, int count)
{
    for (int index = 0; index < count; ++index) {
        const QString point = QStringLiteral("%1/%2").arg(folder).arg(index);
        QDir().mkpath(point);
        if (::mount(QFile::encodeName(source).constData(), QFile::encodeName(point).constData(),
                    nullptr, MS_BIND, nullptr)
            != 0)
            return false;
    }
    return true;
}

// The bind mounts of the storm, made on a thread of its own.
struct Storm {
    std::atomic<bool> over = false;
    std::atomic<bool> refused = false;
    std::atomic<int> events = 0;
    double cpuSeconds = 0;

    void blow(const QByteArray &source, const QByteArray &target, const Settings &settings,
              const std::atomic<bool> &halted)
    {
        using Clock = std::chrono::steady_clock;
        const auto interval = std::chrono::milliseconds(settings.intervalMs);
        const Clock::time_point end = Clock::now() + std::chrono::seconds(settings.seconds);
        bool isMounted = false;
        for (Clock::time_point next = Clock::now(); next < end && !halted; next += interval) {
            if (isMounted)
                ::umount2(target.constData(), MNT_DETACH);
            else if (::mount(source.constData(), target.constData(), nullptr, MS_BIND, nullptr)
                     != 0) {
                refused = true;
                break;
            }
            isMounted = !isMounted;
            ++events;
            std::this_thread::sleep_until(next + interval);
        }
        // The storm leaves the folder as it found it.
        if (isMounted)
            ::umount2(target.constData(), MNT_DETACH);
        timespec used{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        cpuSeconds = static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
        over = true;
    }
};

// The highest thread count seen, sampled every millisecond until stopped.
struct ThreadSampler {
    std::atomic<long> highest = 0;
    std::atomic<bool> stopped = false;

    void sample()
    {
        while (!stopped) {
            const long now = threadCount();
            if (now > highest)
                highest = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

// Threads that may stay after a storm: the sampler, and idle ones the model keeps a while.
constexpr long settledThreadMargin = 10;

bool everyRowActive(const app::AppModel &model)
{
    return std::ranges::all_of(model.records(), [](const history::LocationRecord &record) {
        return record.status == history::LocationStatus::active;
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (!ownMountNamespace()) {
        std::fprintf(stderr, "no mount namespace of its own: run it as root\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const Settings settings = readSettings(argc, argv);
    QTemporaryDir temporary(settings.base + QStringLiteral("/tallyro-storm-XXXXXX"));
    if (!temporary.isValid()) {
        std::fprintf(stderr, "no temporary folder in %s\n", qPrintable(settings.base));
        return 1;
    }
    const QString folder = QDir(temporary.path()).canonicalPath();
    const std::vector<QString> folders = makeFolders(folder, settings.folders);
    const QString source = folder + QStringLiteral("/bound");
    QDir().mkpath(source);
    const std::optional<checking::DriveInfo> drive = checking::DriveInfo::containing(folder);
    if (!drive) {
        std::fprintf(stderr, "the temporary folder's file system has no lasting identity\n");
        return 1;
    }
    const QString data = folder + QStringLiteral("/data");
    track(data, folders, *drive);
    if (!bindMany(source, folder + QStringLiteral("/mounts"), settings.extraMounts)) {
        std::fprintf(stderr, "a bind mount was refused: run it as root\n");
        return 1;
    }
    const QString target =
        settings.coversAFolder ? folders.front() : folder + QStringLiteral("/elsewhere");
    QDir().mkpath(target);

    platform::MemoryUserDefaults defaults;
    const std::unique_ptr<app::AppModel> launched = launchedModel(data, defaults);
    app::AppModel &model = *launched;
    if (model.records().size() != folders.size() || !everyRowActive(model)) {
        std::fprintf(stderr, "the folders are not all tracked and active at launch\n");
        return 1;
    }

    int heard = 0;
    QObject::connect(&model, &app::AppModel::drivesChanged, [&] { ++heard; });
    // The rows shown change as the folder is covered and uncovered.
    int rowChanges = 0;
    QElapsedTimer settling;
    qint64 lastChangeMs = 0;
    QObject::connect(&model, &app::AppModel::recordsChanged, [&] {
        ++rowChanges;
        lastChangeMs = settling.isValid() ? settling.elapsed() : 0;
    });
    const long threadsBefore = threadCount();
    ThreadSampler sampler;
    std::thread sampling([&] { sampler.sample(); });
    Storm storm;
    std::atomic<bool> halted = false;
    const double cpuBefore = cpuSeconds();
    std::thread blowing([&] {
        storm.blow(QFile::encodeName(source), QFile::encodeName(target), settings, halted);
    });
    // The storm's thread ends on its own: this waits for it while the model takes its events.
    while (!storm.over) {
        if (sampler.highest >= settings.threadCap)
            halted = true;
        QTest::qWait(5);
    }
    blowing.join();
    const double cpuDuring = cpuSeconds() - cpuBefore;
    const long highestDuring = sampler.highest;

    // Settled once the threads the storm started have ended and every row is right and has
    // stayed so for a while.
    const int rowChangesDuring = rowChanges;
    settling.start();
    bool settled = false;
    while (!settled && settling.elapsed() < 300'000) {
        QTest::qWait(20);
        settled = threadCount() <= threadsBefore + settledThreadMargin && everyRowActive(model)
            && settling.elapsed() - lastChangeMs >= 2'000;
    }
    const double settleSeconds = static_cast<double>(lastChangeMs) / 1000.0;
    const double cpuAfter = cpuSeconds() - cpuBefore - cpuDuring;
    const long threadsSettled = threadCount();
    sampler.stopped = true;
    sampling.join();

    if (storm.refused) {
        std::fprintf(stderr, "a bind mount was refused: run it as root\n");
        return 1;
    }
    std::printf("folders: %d, storm: %d mount events (a bind made or removed each %d ms over "
                "%s)%s\n",
                settings.folders, storm.events.load(), settings.intervalMs,
                settings.coversAFolder ? "a tracked folder" : "a folder no location is in",
                halted ? " (stopped early at the thread cap)" : "");
    std::printf("mounts in the table        %d (%s)\n", mountCount(),
                areMountsNumbered() ? "numbered for good" : "numbered only as mountinfo does");
    std::printf("mount events heard         %d (rows changed %d times during the storm)\n",
                heard, rowChangesDuring);
    std::printf("threads before the storm   %ld\n", threadsBefore);
    std::printf("threads at most            %ld (during the storm %ld)\n",
                sampler.highest.load(), highestDuring);
    std::printf("CPU during the storm       %.2f s (of which the storm's own thread %.2f s)\n",
                cpuDuring, storm.cpuSeconds);
    std::printf("CPU after the storm        %.2f s\n", cpuAfter);
    if (!settled) {
        std::printf("rows not settled 5 minutes after the storm\n");
        return 1;
    }
    std::printf("rows last changed          %.2f s after the storm, all right\n", settleSeconds);
    std::printf("threads once settled       %ld\n", threadsSettled);
    return 0;
}
