// Measures one access decision of a folder whose drive is no longer mounted where its bookmark
// saved it while the drive shows at many other mounts (bind mounts of it, as containers and
// sandboxes make): the folder is gone, so every mount that would show it is tried. Prints the
// CPU and wall time of a decision (the medians of the runs) with 30 and with --more-mounts
// mounts of the drive.
//
//   remount_decision_bench [--more-mounts M] [--runs R] [--dir D]
//
// Runs as root in a mount namespace of its own, so the mounts it makes are nobody else's.
#include "BenchArguments.h"
#include "BindMounts.h"
#include "MedianTime.h"
#include "OwnMountNamespace.h"
#include "ProcessTime.h"

#include "checking/DriveInfo.h"
#include "checking/LocationAccess.h"
#include "platform/Bookmark.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace tallyro;

namespace {

struct Settings {
    int moreMounts = 291;
    int runs = 5;
    QString base = QDir::tempPath();
};

Settings readSettings(int argc, char **argv)
{
    const BenchArguments arguments(argc, argv);
    Settings settings;
    settings.moreMounts = arguments.count("--more-mounts", settings.moreMounts);
    settings.runs = arguments.count("--runs", settings.runs);
    settings.base = arguments.folder("--dir", settings.base);
    return settings;
}

struct Cost {
    double cpuSeconds = 0;
    double wallSeconds = 0;
    checking::AccessState::Kind decided = checking::AccessState::Kind::ready;
};

Cost decisionCost(const history::LocationRecord &location, int runs)
{
    std::vector<double> cpu;
    std::vector<double> wall;
    Cost cost;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const double before = cpuSeconds();
        cost.decided = checking::accessState(location).kind;
        cpu.push_back(cpuSeconds() - before);
        wall.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    cost.cpuSeconds = median(cpu);
    cost.wallSeconds = median(wall);
    return cost;
}

} // namespace

int main(int argc, char **argv)
{
    if (!ownMountNamespace()) {
        std::fprintf(stderr, "no mount namespace of its own: run it as root\n");
        return 1;
    }
    QCoreApplication application(argc, argv);
    const Settings settings = readSettings(argc, argv);
    QTemporaryDir temporary(settings.base + QStringLiteral("/tallyro-remounts-XXXXXX"));
    if (!temporary.isValid()) {
        std::fprintf(stderr, "no temporary folder in %s\n", qPrintable(settings.base));
        return 1;
    }
    const QString folder = QDir(temporary.path()).canonicalPath();
    const QString drive = folder + QStringLiteral("/drive");
    const QString photos = drive + QStringLiteral("/Photos");
    QDir().mkpath(photos);

    // The folder saved through the drive's usual mount, which then goes.
    std::vector<QByteArray> usual;
    if (!bindUpTo(1, drive, folder + QStringLiteral("/usual"), usual)) {
        std::fprintf(stderr, "a bind mount was refused: run it as root\n");
        return 1;
    }
    history::LocationRecord location;
    location.name = QStringLiteral("Photos");
    location.path = location.scanPath = QString::fromUtf8(usual.front()) + "/Photos";
    const std::optional<checking::DriveInfo> found =
        checking::DriveInfo::containing(location.path);
    location.bookmark = platform::Bookmark::make(location.path);
    if (!found || !location.bookmark) {
        std::fprintf(stderr, "the temporary folder's drive has no lasting identity\n");
        return 1;
    }
    location.volumeID = found->id;
    location.volumeName = found->name;
    unbindAll(usual);
    QDir(photos).removeRecursively();

    std::vector<QByteArray> mounted;
    std::printf("runs: %d\n", settings.runs);
    for (const int count : {30, settings.moreMounts}) {
        if (!bindUpTo(count, drive, folder + QStringLiteral("/mounts"), mounted)) {
            std::fprintf(stderr, "a bind mount was refused: run it as root\n");
            unbindAll(mounted);
            return 1;
        }
        const Cost cost = decisionCost(location, settings.runs);
        std::printf("decision with %4d other mounts: %.3f s CPU, %.3f s wall (medians), %s\n",
                    count, cost.cpuSeconds, cost.wallSeconds,
                    cost.decided == checking::AccessState::Kind::needsAccess
                        ? "needs access"
                        : "not as expected (needs access)");
    }
    unbindAll(mounted);
    return 0;
}
