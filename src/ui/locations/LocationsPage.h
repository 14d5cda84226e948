#pragma once

#include "checking/DriveInfo.h"
#include "history/LocationRecord.h"
#include "history/TrackedLocation.h"
#include "ui/foundation/ThemedWidget.h"
#include "ui/locations/AvailableDrives.h"
#include "ui/frame/WidthClass.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class AddDriveButton;
class FolderChooser;
class LocationAdder;
class PageScroll;
class StyledButton;

// "Drives & folders": the locations being checked, those no longer checked, and the drives
// with their capacity. Locations are added and stopped here while tracking; the example
// history is shown read-only.
class LocationsPage final : public ThemedWidget
{
    Q_OBJECT
public:
    static constexpr const char *stopConfirmationName = "stopConfirmation";

    // The model and the chooser must outlive the page.
    LocationsPage(app::AppModel &model, FolderChooser &chooser, QWidget *parent = nullptr);

    const std::vector<checking::DriveInfo> &drives() const { return m_drives; }
    LocationAdder &adder() const { return *m_adder; }
    // The location whose stop confirmation shows.
    const std::optional<history::LocationRecord> &stopping() const { return m_stopping; }
    // "Stop Checking…" of a row's menu: asks first.
    void askToStop(const history::LocationRecord &record);
    // Reads the drive list off the GUI thread while tracking; otherwise keeps it.
    QCoro::Task<> loadDrives();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isTracking() const;
    void refreshHeader();
    void rebuild();
    QWidget *includedSection();
    QWidget *locationGroup(const history::TrackedLocation &location);
    QWidget *stoppedSection(const std::vector<history::TrackedLocation> &stopped);
    QWidget *drivesSection();
    void followChecking();
    void followRecordCount();

    static QCoro::Task<> loadDrivesFor(QPointer<LocationsPage> page,
                                       QPointer<app::AppModel> model);

    app::AppModel &m_model;
    LocationAdder *m_adder;
    PageScroll *m_scroll;
    StyledButton *m_addFolder;
    AddDriveButton *m_addDrive;
    QWidget *m_content;
    QVBoxLayout *m_sections;
    QWidget *m_body = nullptr;
    AvailableDrives m_availableDrives;
    std::vector<checking::DriveInfo> m_drives;
    std::optional<history::LocationRecord> m_stopping;
    std::optional<QString> m_checkingName;
    std::size_t m_recordCount = 0;
};

} // namespace tallyro::ui
