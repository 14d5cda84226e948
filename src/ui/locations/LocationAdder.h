#pragma once

#include "app/AccessRestoration.h"
#include "app/LocationCandidate.h"
#include "checking/DriveInfo.h"
#include "history/LocationRecord.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class FolderChooser;

// The one way a location comes in: a folder from the chooser or a drive from a page's list is
// judged against the included locations, a replacement is confirmed, and the model includes
// it. A folder chosen again for a location that needs access passes the same judgement. Each
// page keeps its own adder; its dialogs (LocationAdderAlerts) show the pending question and
// the notice. Linux asks no permission to read a folder, so no access question comes between
// the confirmation and the include.
class LocationAdder final : public QObject {
    Q_OBJECT
public:
    // `chooser` and the model must outlive the adder; `dialogParent` hosts the chooser.
    LocationAdder(app::AppModel &model, FolderChooser &chooser, QWidget *dialogParent);

    // While set, the replacement confirmation shows for this candidate.
    const std::optional<app::LocationCandidate> &pendingReplacement() const
    {
        return m_pendingReplacement;
    }
    // While set, the notice shows with this text as its title.
    const std::optional<QString> &notice() const { return m_notice; }

    // Asks for a folder and judges it; a cancelled chooser changes nothing.
    void chooseFolder();
    // The verdict on a candidate: a notice, the replacement question, or the include.
    void consider(app::LocationCandidate candidate);
    // Judges a drive from a page's list as a whole.
    void considerDrive(checking::DriveInfo drive);
    // The user confirmed the pending replacement.
    void acceptReplacement();
    void clearReplacement();
    void clearNotice();
    // Starts the include; a failure comes back as the notice.
    void include(app::LocationCandidate candidate);
    // The confirmation's message for the pending replacement; empty when none is pending.
    QString replacementMessage() const;
    // The confirmation's title and its accepting button.
    QString replacementTitle() const;
    QString replacementAction() const;

    // Ends when the chooser's folder has been judged; for tests that wait on it.
    QCoro::Task<> chooseFolderTask();
    // Ends when the drive has been judged.
    QCoro::Task<> considerDriveTask(checking::DriveInfo drive);
    // Ends when the include has ended, the notice set on failure.
    QCoro::Task<> includeTask(app::LocationCandidate candidate);
    // Asks again for the folder of a location that needs access and has the model take it;
    // ends when it did, or when the notice tells why it did not.
    QCoro::Task<> chooseFolderAgainTask(const history::LocationRecord &record);

signals:
    // Any of the pending question and the notice changed.
    void changed();

private:
    void setPendingReplacement(std::optional<app::LocationCandidate> candidate);
    void setNotice(std::optional<QString> notice);
    QString pendingName() const;
    // Why the candidate can't be taken for how it overlaps the included locations; none when
    // it overlaps none.
    std::optional<QString> overlapNotice(const app::LocationCandidate &candidate) const;
    // "“X” contains “A” and “B”, which Tallyro already checks." for the contained locations.
    static QString containsSentence(const QString &name, const QString &containedList);
    QString containedList(const std::vector<history::LocationID> &contained) const;
    // Why the folder chosen again was not taken; none when it was or nothing changed.
    std::optional<QString> refusalNotice(const app::AccessRestoration &restoration,
                                         const history::LocationRecord &record) const;

    // The adder may be gone when the model answers: a page closed while its work ran.
    static QCoro::Task<> judgeFolder(QPointer<LocationAdder> adder,
                                     QPointer<app::AppModel> model, QString folder);
    static QCoro::Task<> judgeDrive(QPointer<LocationAdder> adder,
                                    QPointer<app::AppModel> model, checking::DriveInfo drive);
    // The candidate the model made; none once the notice tells why it could make none.
    static QCoro::Task<std::optional<app::LocationCandidate>>
    candidateOrNotice(QPointer<LocationAdder> adder, QCoro::Task<app::LocationCandidate> made);
    static QCoro::Task<> includeFor(QPointer<LocationAdder> adder,
                                    QPointer<app::AppModel> model,
                                    app::LocationCandidate candidate);
    static QCoro::Task<> restoreFor(QPointer<LocationAdder> adder,
                                    QPointer<app::AppModel> model,
                                    history::LocationRecord record, QString folder);

    QPointer<app::AppModel> m_model;
    FolderChooser &m_chooser;
    QPointer<QWidget> m_dialogParent;
    std::optional<app::LocationCandidate> m_pendingReplacement;
    std::optional<QString> m_notice;
};

} // namespace tallyro::ui
