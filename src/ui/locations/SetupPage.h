#pragma once

#include "checking/CheckRunSummary.h"
#include "checking/DriveInfo.h"
#include "ui/foundation/ThemedWidget.h"
#include "ui/locations/AvailableDrives.h"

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
class StyledText;

// The first-run page on which the user chooses what to track and runs the first check, in
// three phases: choosing, checking (with progress and Cancel) and done (with each location's
// result). The chosen locations are always the model's active records.
class SetupPage final : public ThemedWidget
{
    Q_OBJECT
public:
    enum class Phase { choosing, checking, done };

    // The model and the chooser must outlive the page.
    SetupPage(app::AppModel &model, FolderChooser &chooser, QWidget *parent = nullptr);

    Phase phase() const { return m_phase; }
    const std::optional<QString> &note() const { return m_note; }
    const std::optional<checking::CheckRunSummary> &summary() const { return m_summary; }
    const std::vector<checking::DriveInfo> &drives() const { return m_drives; }
    LocationAdder &adder() const { return *m_adder; }

    // "Start Tracking": the first check runs; the page follows it even after being closed
    // and reopened, but a page that is gone takes no result.
    void startTracking();
    void finishFirstCheck(const checking::CheckRunSummary &summary);
    // Reads the drive list off the GUI thread; done each time the page is shown.
    QCoro::Task<> loadDrives();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    QWidget *choosingContent();
    QWidget *checkingContent();
    QWidget *doneContent(const checking::CheckRunSummary &summary);
    QWidget *chosenList();
    void refreshProgress();

    static QCoro::Task<> firstCheckFor(QPointer<SetupPage> page,
                                       QPointer<app::AppModel> model);
    static QCoro::Task<> loadDrivesFor(QPointer<SetupPage> page,
                                       QPointer<app::AppModel> model);

    app::AppModel &m_model;
    LocationAdder *m_adder;
    QVBoxLayout *m_phaseHolder = nullptr;
    QWidget *m_phaseColumn = nullptr;
    AddDriveButton *m_addDrive = nullptr;
    StyledText *m_progressName = nullptr;
    StyledText *m_progressCounts = nullptr;
    Phase m_phase = Phase::choosing;
    // The phase the column shown was made for.
    Phase m_columnPhase = Phase::choosing;
    std::optional<QString> m_note;
    std::optional<checking::CheckRunSummary> m_summary;
    AvailableDrives m_availableDrives;
    std::vector<checking::DriveInfo> m_drives;
};

} // namespace tallyro::ui
