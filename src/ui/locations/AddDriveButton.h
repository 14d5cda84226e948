#pragma once

#include "checking/DriveInfo.h"
#include "ui/foundation/StyledButton.h"

#include <functional>
#include <vector>

class QMenu;

namespace tallyro::ui {

// "Add Drive": a button that opens a menu of the drives that may be included, one item per
// drive in list order, and hands the chosen one on. Disabled while there is no drive.
class AddDriveButton final : public StyledButton {
    Q_OBJECT
public:
    explicit AddDriveButton(QWidget *parent = nullptr);

    // "Data — 1.20 TB available"
    static QString itemTitle(const checking::DriveInfo &drive);

    void setDrives(std::vector<checking::DriveInfo> drives);
    const std::vector<checking::DriveInfo> &drives() const { return m_drives; }
    void setOnChoose(std::function<void(const checking::DriveInfo &)> onChoose);
    // Pages may disable the menu for reasons of their own (the example history).
    void setAllowed(bool allowed);
    QMenu *menu() const { return m_menu; }

private:
    void refreshEnabled();

    QMenu *m_menu;
    std::vector<checking::DriveInfo> m_drives;
    std::function<void(const checking::DriveInfo &)> m_onChoose;
    bool m_allowed = true;
};

} // namespace tallyro::ui
