#include "app/SystemLoginItem.h"

#include "platform/AutostartEntry.h"
#include "ui/foundation/PlatformWords.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tallyro::app {

SystemLoginItem::SystemLoginItem(QString program)
    : m_program(program.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(program))
{
}

LoginItemStatus SystemLoginItem::status() const
{
    // A program replaced or removed while running can't be started at the next login.
    if (m_program.isEmpty() || !QFileInfo(m_program).isExecutable())
        return LoginItemStatus::unavailable(
            ui::inLinuxTerms(QStringLiteral(
                "macOS can't find Tallyro to open at login. Move it to the "
                "Applications folder and try again.")));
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

void SystemLoginItem::openSettings() {}

} // namespace tallyro::app
