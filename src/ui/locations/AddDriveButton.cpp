/*
 * Clicking the button pops up a menu that each setDrives call rebuilds. Choosing an item passes
 * that drive to the callback set with setOnChoose. The button is enabled only while it is allowed
 * and has at least one drive, and refreshEnabled runs after every change to either input.
 */
#include "ui/locations/AddDriveButton.h"

#include "history/ByteFormat.h"
#include "ui/foundation/LiteralTitle.h"
#include "ui/foundation/OneLineName.h"
#include "ui/foundation/SecondaryActionStyle.h"

#include <QMenu>

namespace tallyro::ui {

AddDriveButton::AddDriveButton(QWidget *parent)
    : StyledButton(std::make_unique<SecondaryActionStyle>(), tr("Add Drive"), parent),
      m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("addDrive"));
    setAccessibleName(tr("Add Drive"));
    m_menu->setObjectName(QStringLiteral("addDriveMenu"));
    // popup takes a screen position, so the button's bottom-left corner is mapped to global
    // coordinates and the menu opens just below the button.
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_menu->popup(mapToGlobal(rect().bottomLeft())); });
    refreshEnabled();
}

QString AddDriveButton::itemTitle(const checking::DriveInfo &drive)
{
    return tr("%1 \u2014 %2 available")
        .arg(oneLineName(drive.name), history::formatBytes(drive.availableBytes));
}

void AddDriveButton::setDrives(std::vector<checking::DriveInfo> drives)
{
    m_drives = std::move(drives);
    m_menu->clear();
    for (const checking::DriveInfo &drive : m_drives) {
        // A drive's name may hold "&", which a menu would take for a shortcut letter.
        m_menu->addAction(literalTitle(itemTitle(drive)), this, [this, drive] {
            if (m_onChoose)
                m_onChoose(drive);
        });
    }
    refreshEnabled();
}

void AddDriveButton::setOnChoose(std::function<void(const checking::DriveInfo &)> onChoose)
{
    m_onChoose = std::move(onChoose);
}

void AddDriveButton::setAllowed(bool allowed)
{
    m_allowed = allowed;
    refreshEnabled();
}

void AddDriveButton::refreshEnabled()
{
    setEnabled(m_allowed && !m_drives.empty());
}

} // namespace tallyro::ui
