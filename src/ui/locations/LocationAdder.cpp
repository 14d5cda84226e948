/*
 * Handles adding a location from a chosen folder or drive. The model builds a candidate, and
 * consider sorts it by how it overlaps existing locations. The candidate is then included, held as
 * a pending replacement until acceptReplacement, or refused with a notice. The same flow lets the
 * user choose a folder again for a location that needs access. The asynchronous steps are static
 * coroutines that take QPointers instead of this, so after each await they check whether the adder
 * or the model still exists. The pending replacement and the notice are the only state, and each
 * real change to either emits changed.
 */
#include "ui/locations/LocationAdder.h"

#include "app/AppModel.h"
#include "app/NeedsAccessLine.h"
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
    // Wraps the name in curly quotes as notices show it: Photos becomes “Photos”.
    return QStringLiteral("\u201C") + isolatedName(oneLineName(name)) + QStringLiteral("\u201D");
}

// The error being handled, as a notice: it may name a drive by its label, which may hold any
// character.
QString currentErrorText()
{
    // Must be called inside a catch block; outside one, std::current_exception holds nothing.
    return oneLineName(checking::errorDescription(std::current_exception()));
}

} // namespace

LocationAdder::LocationAdder(app::AppModel &model, FolderChooser &chooser,
                             QWidget *dialogParent)
    : QObject(dialogParent), m_model(&model), m_chooser(chooser), m_dialogParent(dialogParent)
{
}

void LocationAdder::chooseFolder()
{
    // The returned task is not awaited; the caller does not wait for the choice to be judged.
    chooseFolderTask();
}

QCoro::Task<> LocationAdder::chooseFolderTask()
{
    // chooseFolderTask is an ordinary function, not a coroutine, so the dialog runs before it
    // returns and only the judging is asynchronous.
    const std::optional<QString> folder = m_chooser.chooseDirectory(
        m_dialogParent, tr("Choose"), tr("Choose a folder to track."));
    // A cancelled choice returns a task that is already finished, so callers can treat both
    // outcomes alike.
    if (!folder)
        return []() -> QCoro::Task<> { co_return; }();
    // this and m_model become QPointers here, which lets the coroutine notice if either is
    // destroyed while it waits.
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
    // Both pointers are checked again after the await, since either object may have been destroyed
    // while the model built the candidate.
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
        // Any exception from building the candidate becomes the notice, and the caller receives
        // nothing to consider.
        if (adder)
            adder->setNotice(currentErrorText());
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
    // A candidate that contains existing locations is not refused outright: it waits for the user
    // to confirm. same and inside overlaps are refused with a notice, and a candidate with no
    // overlap is included at once.
    if (candidate.overlap.kind == checking::LocationOverlap::Kind::contains)
        setPendingReplacement(std::move(candidate));
    else if (std::optional<QString> refusal = overlapNotice(candidate))
        setNotice(std::move(refusal));
    else
        include(std::move(candidate));
}

std::optional<QString> LocationAdder::overlapNotice(const app::LocationCandidate &candidate) const
{
    using Overlap = checking::LocationOverlap::Kind;
    const QString name = quoted(candidate.record.name);
    const std::vector<history::LocationID> &others = candidate.overlap.locations;
    switch (candidate.overlap.kind) {
    case Overlap::same:
        return tr("%1 is already included.").arg(name);
    case Overlap::inside: {
        // Names the first location that holds the candidate. With no id, or no model, it falls
        // back to a general phrase.
        const QString outer = others.empty() || !m_model ? tr("this location")
                                                         : m_model->locationName(others.front());
        return tr("%1 is already checked as part of %2.").arg(name, quoted(outer));
    }
    case Overlap::contains:
        // This case is reached only through refusalNotice, because consider deals with contains
        // before it asks for a notice.
        return containsSentence(name, containedList(others));
    case Overlap::none:
        break;
    }
    return std::nullopt;
}

void LocationAdder::acceptReplacement()
{
    // Nothing happens when no replacement is pending, for instance after clearReplacement.
    if (!m_pendingReplacement)
        return;
    // include gets its own copy, and includeTask clears the pending replacement before the model
    // is asked to add it.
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
    // Cleared before the add starts, so the confirmation goes away even when adding later fails.
    setPendingReplacement(std::nullopt);
    return includeFor(this, m_model, std::move(candidate));
}

QCoro::Task<> LocationAdder::includeFor(QPointer<LocationAdder> adder,
                                        QPointer<app::AppModel> model,
                                        app::LocationCandidate candidate)
{
    if (!model)
        co_return;
    // The name is kept before the candidate is moved into the model, so the failure notice can
    // still name it.
    const QString name = candidate.record.name;
    try {
        QCoro::Task<> adding = model->addLocation(std::move(candidate));
        co_await adding;
    } catch (...) {
        // The page may have gone meanwhile; then nobody is left to tell.
        if (adder)
            adder->setNotice(tr("Couldn't include %1. ").arg(quoted(name)) + currentErrorText());
    }
}

// As in chooseFolderTask, the dialog runs synchronously. restoreFor takes its own copy of the
// record, so the caller's record need not outlive the task.
QCoro::Task<> LocationAdder::chooseFolderAgainTask(const history::LocationRecord &record)
{
    const QString message = tr("Choose %1 again so Tallyro can keep checking it.")
                                .arg(quoted(record.name));
    const std::optional<QString> folder =
        m_chooser.chooseDirectory(m_dialogParent, tr("Choose"), message);
    if (!folder)
        return []() -> QCoro::Task<> { co_return; }();
    return restoreFor(this, m_model, record, *folder);
}

QCoro::Task<> LocationAdder::restoreFor(QPointer<LocationAdder> adder,
                                        QPointer<app::AppModel> model,
                                        history::LocationRecord record, QString folder)
{
    if (!model)
        co_return;
    try {
        QCoro::Task<app::AccessRestoration> restoring =
            model->restoreAccess(record.id, std::move(folder));
        const app::AccessRestoration restoration = co_await restoring;
        // Once the model has answered, only the adder is needed to show a refusal; if the adder is
        // gone, the outcome is left unreported.
        if (!adder)
            co_return;
        // Restored and unchanged outcomes produce no notice.
        if (std::optional<QString> refusal = adder->refusalNotice(restoration, record))
            adder->setNotice(std::move(refusal));
    } catch (...) {
        // The location keeps needing access and the item stays.
        if (adder)
            adder->setNotice(currentErrorText());
    }
}

std::optional<QString> LocationAdder::refusalNotice(const app::AccessRestoration &restoration,
                                                    const history::LocationRecord &record) const
{
    using Kind = app::AccessRestoration::Kind;
    switch (restoration.kind) {
    case Kind::otherDrive:
        // For a record named Photos on a drive named Data this reads: That folder is on another
        // drive than “Photos”. Choose a folder on “Data”.
        return tr("That folder is on another drive than %1. Choose a folder on %2.")
            .arg(quoted(record.name), quoted(record.volumeName));
    case Kind::coveredByMount:
        return app::NeedsAccessLine::of(quoted(record.name),
                                        checking::AccessState::Hindrance::coveredByMount);
    case Kind::overlaps:
        // Overlaps reuse the wording used when adding, with the newly chosen folder as the
        // subject. A contains overlap here is refused instead of being offered as a replacement.
        return overlapNotice(restoration.chosen);
    case Kind::restored:
    case Kind::unchanged:
        break;
    }
    return std::nullopt;
}

QString LocationAdder::replacementMessage() const
{
    // Empty unless the pending candidate contains existing locations.
    if (!m_pendingReplacement
        || m_pendingReplacement->overlap.kind != checking::LocationOverlap::Kind::contains)
        return {};
    const std::vector<history::LocationID> &contained = m_pendingReplacement->overlap.locations;
    const QString list = containedList(contained);
    // The wording follows the count: with one contained location the verb is "stops", with two or
    // more it is "stop".
    const QString stopping = contained.size() == 1
        ? tr("%1 stops being checked on its own, and saved history remains.")
        : tr("%1 stop being checked on their own, and saved history remains.");
    return containsSentence(quoted(m_pendingReplacement->record.name), list) + QLatin1Char(' ')
        + stopping.arg(list);
}

QString LocationAdder::containsSentence(const QString &name, const QString &containedList)
{
    return tr("%1 contains %2, which Tallyro already checks.").arg(name, containedList);
}

QString LocationAdder::containedList(const std::vector<history::LocationID> &contained) const
{
    QStringList names;
    for (const history::LocationID &id : contained)
        names << quoted(m_model ? m_model->locationName(id) : tr("this location"));
    // Joined with the locale's list separators, for example “A”, “B” and “C” in English.
    return QLocale().createSeparatedList(names);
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
    // Empty when nothing is pending, so the title and action still format without a name.
    return m_pendingReplacement ? m_pendingReplacement->record.name : QString();
}

void LocationAdder::setPendingReplacement(std::optional<app::LocationCandidate> candidate)
{
    // An unchanged value emits nothing, so listeners react only to real changes.
    if (m_pendingReplacement == candidate)
        return;
    m_pendingReplacement = std::move(candidate);
    emit changed();
}

void LocationAdder::setNotice(std::optional<QString> notice)
{
    // As with the pending replacement, setting the same notice again emits nothing.
    if (m_notice == notice)
        return;
    m_notice = std::move(notice);
    emit changed();
}

} // namespace tallyro::ui
