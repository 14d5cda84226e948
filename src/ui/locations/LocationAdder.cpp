#include "ui/locations/LocationAdder.h"

#include "app/AppModel.h"
#include "checking/ErrorDescription.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/locations/FolderChooser.h"

#include <QLocale>
#include <QWidget>

namespace tallyro::ui {

namespace {

QString quoted(const QString &name)
{
    return QStringLiteral("\u201C") + isolatedName(oneLineName(name)) + QStringLiteral("\u201D");
}

} // namespace

LocationAdder::LocationAdder(app::AppModel &model, FolderChooser &chooser,
                             QWidget *dialogParent)
    : QObject(dialogParent), m_model(&model), m_chooser(chooser), m_dialogParent(dialogParent)
{
}

void LocationAdder::chooseFolder()
{
    chooseFolderTask();
}

QCoro::Task<> LocationAdder::chooseFolderTask()
{
    const std::optional<QString> folder = m_chooser.chooseDirectory(
        m_dialogParent, tr("Choose"), tr("Choose a folder to track."));
    if (!folder)
        return []() -> QCoro::Task<> { co_return; }();
    return judgeFolder(this, m_model, *folder);
}

QCoro::Task<> LocationAdder::judgeFolder(QPointer<LocationAdder> adder,
                                         QPointer<app::AppModel> model, QString folder)
{
    if (!model)
        co_return;
    QCoro::Task<std::optional<app::LocationCandidate>> made =
        candidateOrNotice(adder, model->candidate(std::move(folder)));
    std::optional<app::LocationCandidate> candidate = co_await made;
    if (candidate && adder && model)
        adder->consider(std::move(*candidate));
}

QCoro::Task<std::optional<app::LocationCandidate>>
LocationAdder::candidateOrNotice(QPointer<LocationAdder> adder,
                                 QCoro::Task<app::LocationCandidate> made)
{
    try {
        app::LocationCandidate candidate = co_await made;
        co_return candidate;
    } catch (...) {
        // The reason may name a drive by its label, which may hold any character.
        if (adder)
            adder->setNotice(oneLineName(checking::errorDescription(std::current_exception())));
    }
    co_return std::nullopt;
}

void LocationAdder::considerDrive(checking::DriveInfo drive)
{
    considerDriveTask(std::move(drive));
}

QCoro::Task<> LocationAdder::considerDriveTask(checking::DriveInfo drive)
{
    return judgeDrive(this, m_model, std::move(drive));
}

QCoro::Task<> LocationAdder::judgeDrive(QPointer<LocationAdder> adder,
                                        QPointer<app::AppModel> model,
                                        checking::DriveInfo drive)
{
    if (!model)
        co_return;
    QCoro::Task<std::optional<app::LocationCandidate>> made =
        candidateOrNotice(adder, model->driveCandidate(std::move(drive)));
    std::optional<app::LocationCandidate> candidate = co_await made;
    if (candidate && adder && model)
        adder->consider(std::move(*candidate));
}

void LocationAdder::consider(app::LocationCandidate candidate)
{
    using Overlap = checking::LocationOverlap::Kind;
    const QString name = quoted(candidate.record.name);
    switch (candidate.overlap.kind) {
    case Overlap::same:
        setNotice(tr("%1 is already included.").arg(name));
        return;
    case Overlap::inside: {
        const QString outer = candidate.overlap.locations.empty()
            ? tr("this location")
            : m_model->locationName(candidate.overlap.locations.front());
        setNotice(tr("%1 is already checked as part of %2.").arg(name, quoted(outer)));
        return;
    }
    case Overlap::contains:
        setPendingReplacement(std::move(candidate));
        return;
    case Overlap::none:
        include(std::move(candidate));
        return;
    }
}

void LocationAdder::acceptReplacement()
{
    if (!m_pendingReplacement)
        return;
    include(*m_pendingReplacement);
}

void LocationAdder::clearReplacement()
{
    setPendingReplacement(std::nullopt);
}

void LocationAdder::clearNotice()
{
    setNotice(std::nullopt);
}

void LocationAdder::include(app::LocationCandidate candidate)
{
    includeTask(std::move(candidate));
}

QCoro::Task<> LocationAdder::includeTask(app::LocationCandidate candidate)
{
    setPendingReplacement(std::nullopt);
    return includeFor(this, m_model, std::move(candidate));
}

QCoro::Task<> LocationAdder::includeFor(QPointer<LocationAdder> adder,
                                        QPointer<app::AppModel> model,
                                        app::LocationCandidate candidate)
{
    if (!model)
        co_return;
    const QString name = candidate.record.name;
    try {
        QCoro::Task<> adding = model->addLocation(std::move(candidate));
        co_await adding;
    } catch (...) {
        // The page may have gone meanwhile; then nobody is left to tell.
        if (adder)
            adder->setNotice(
                tr("Couldn't include %1. ").arg(quoted(name))
                + oneLineName(checking::errorDescription(std::current_exception())));
    }
}

QString LocationAdder::replacementMessage() const
{
    if (!m_pendingReplacement
        || m_pendingReplacement->overlap.kind != checking::LocationOverlap::Kind::contains)
        return {};
    const std::vector<history::LocationID> &contained = m_pendingReplacement->overlap.locations;
    QStringList names;
    for (const history::LocationID &id : contained)
        names << quoted(m_model ? m_model->locationName(id) : tr("this location"));
    const QString list = QLocale().createSeparatedList(names);
    const QString name = quoted(m_pendingReplacement->record.name);
    if (contained.size() == 1)
        return tr("%1 contains %2, which Tallyro already checks. %2 stops being checked on its "
                  "own, and saved history remains.")
            .arg(name, list);
    return tr("%1 contains %2, which Tallyro already checks. %2 stop being checked on its "
              "own, and saved history remains.")
        .arg(name, list);
}

QString LocationAdder::replacementTitle() const
{
    return tr("Include %1 instead?").arg(quoted(pendingName()));
}

QString LocationAdder::replacementAction() const
{
    return tr("Include %1").arg(quoted(pendingName()));
}

QString LocationAdder::pendingName() const
{
    return m_pendingReplacement ? m_pendingReplacement->record.name : QString();
}

void LocationAdder::setPendingReplacement(std::optional<app::LocationCandidate> candidate)
{
    if (m_pendingReplacement == candidate)
        return;
    m_pendingReplacement = std::move(candidate);
    emit changed();
}

void LocationAdder::setNotice(std::optional<QString> notice)
{
    if (m_notice == notice)
        return;
    m_notice = std::move(notice);
    emit changed();
}

} // namespace tallyro::ui
