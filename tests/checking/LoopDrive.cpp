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

LoopDrive::LoopDrive(const QString &folder) : LoopDrive(folder, Format{}) {}

LoopDrive::LoopDrive(const QString &folder, Format format)
    : mountPoint(folder + QStringLiteral("/mnt")),
      m_format(std::move(format)),
      m_image(folder + QStringLiteral("/disk.img"))
{
}

LoopDrive::~LoopDrive()
{
    if (m_mounted)
        unmount();
    for (const QString &device : m_devices)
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
    QStringList options{QStringLiteral("-q"), QStringLiteral("-m"),
                        QString::number(m_format.reservedPercent)};
    if (!m_format.label.isEmpty())
        options << QStringLiteral("-L") << m_format.label;
    if (m_format.clearUuid)
        options << QStringLiteral("-U") << QStringLiteral("clear");
    return QDir().mkdir(mountPoint)
        && run(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("16M"), m_image})
        && run(QStringLiteral("mkfs.ext4"), options << m_image);
}

bool LoopDrive::mount()
{
    const std::optional<QString> device = run(
        QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), m_image});
    if (!device)
        return false;
    m_devices.append(*device);
    m_mounted = run(QStringLiteral("mount"), {*device, mountPoint}).has_value();
    return m_mounted;
}

bool LoopDrive::unmount()
{
    m_mounted = !run(QStringLiteral("umount"), {mountPoint});
    return !m_mounted;
}

} // namespace tallyro::checking
