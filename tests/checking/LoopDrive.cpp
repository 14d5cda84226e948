#include "LoopDrive.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

#include <unistd.h>

namespace tallyro::checking {
namespace {

// Runs a system tool; the text it printed, or absent when it failed.
std::optional<QString> run(const QString &program, const QStringList &arguments)
{
    const QString executable = QStandardPaths::findExecutable(program).isEmpty()
        ? QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"),
                                                   QStringLiteral("/sbin")})
        : QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(executable, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

LoopDrive::LoopDrive(const QString &folder)
    : mountPoint(folder + QStringLiteral("/mnt")), m_folder(folder)
{
}

LoopDrive::~LoopDrive()
{
    if (m_mounted)
        unmount();
    for (const QString &device : m_occupied)
        run(QStringLiteral("losetup"), {QStringLiteral("-d"), device});
}

QString LoopDrive::makeAndMount()
{
    if (::geteuid() != 0)
        return QStringLiteral("loop-mounting an ext4 image needs root");
    if (!create())
        return QStringLiteral("could not make an ext4 image (truncate and mkfs.ext4 needed)");
    if (!mount())
        return QStringLiteral("mounting a loop device was refused here");
    return {};
}

bool LoopDrive::create()
{
    const QString image = m_folder + QStringLiteral("/disk.img");
    return QDir().mkdir(mountPoint)
        && run(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("16M"), image})
        && run(QStringLiteral("mkfs.ext4"),
               {QStringLiteral("-q"), QStringLiteral("-L"), QStringLiteral("TallyroTest"), image});
}

bool LoopDrive::mount()
{
    m_mounted = run(QStringLiteral("mount"),
                    {QStringLiteral("-o"), QStringLiteral("loop"),
                     m_folder + QStringLiteral("/disk.img"), mountPoint})
                    .has_value();
    return m_mounted;
}

bool LoopDrive::unmount()
{
    m_mounted = !run(QStringLiteral("umount"), {mountPoint});
    return !m_mounted;
}

bool LoopDrive::occupyNextLoopDevice()
{
    const QString filler = m_folder + QStringLiteral("/filler.img");
    if (!run(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("1M"), filler}))
        return false;
    const std::optional<QString> device = run(
        QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), filler});
    if (device)
        m_occupied.append(*device);
    return device.has_value();
}

} // namespace tallyro::checking
