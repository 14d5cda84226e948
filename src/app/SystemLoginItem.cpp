/*
 * Reports whether the program starts at login from its desktop autostart entry, and installs or
 * removes that entry on request; a program that can no longer be started is reported as
 * unavailable before the entry is read.
 */
#include "app/SystemLoginItem.h"

#include "platform/AutostartEntry.h"

#include <QCoreApplication>

namespace tallyro::app {

// An empty program falls back to the running executable's path.
SystemLoginItem::SystemLoginItem(QString program)
    : m_program(program.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(program))
{
}

LoginItemStatus SystemLoginItem::status() const
{
    // A program replaced or removed while running can't be started at the next login.
    if (const std::optional<QString> problem = platform::AutostartEntry::programProblem(m_program))
        return LoginItemStatus::unavailable(*problem);
    return platform::AutostartEntry::isInstalled(m_program) ? LoginItemStatus::enabled()
                                                            : LoginItemStatus::disabled();
}

void SystemLoginItem::setEnabled(bool enabled)
{
    if (enabled)
        platform::AutostartEntry::install(m_program);
    else
        platform::AutostartEntry::remove();
}

} // namespace tallyro::app
