/*
 * Takes the first-run page through three phases: choosing locations and an interval, running the
 * first check, and showing its results. Each phase change sets m_phase and calls rebuild(), which
 * swaps the column under m_phaseHolder and carries keyboard focus across. The first check and the
 * drive list run as static coroutines holding QPointers, so a page closed while they wait takes no
 * result. Model signals drive updates: record changes rebuild the column, checking changes refresh
 * the progress labels, and drive changes reload the drive list.
 */
#include "ui/locations/SetupPage.h"

#include "app/AppModel.h"
#include "ui/foundation/BrandLockup.h"
#include "ui/foundation/ControlIdentity.h"
#include "ui/foundation/Hairline.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/OneLineName.h"
#include "ui/foundation/PrimaryActionStyle.h"
#include "ui/foundation/ReadingOrder.h"
#include "ui/foundation/SecondaryActionStyle.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/UnderlineSegments.h"
#include "ui/locations/AccessGuidance.h"
#include "ui/locations/AddDriveButton.h"
#include "ui/locations/CheckingProgressText.h"
#include "ui/locations/ChosenRow.h"
#include "ui/locations/ExampleDataSection.h"
#include "ui/locations/FirstRunScroll.h"
#include "ui/locations/FirstRunTitle.h"
#include "ui/locations/LocationAdder.h"
#include "ui/locations/LocationAdderAlerts.h"
#include "ui/locations/ResultRow.h"
#include "ui/locations/StopQuietly.h"
#include "ui/locations/TextViews.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyro::ui {

namespace {

constexpr double headlineSize = 30;

// Gives each button a fixed object name; keyPressEvent finds its Return and Escape targets by
// these names.
StyledButton *actionButton(std::unique_ptr<ButtonStyle> style, const QString &title,
                           const QString &objectName)
{
    auto *button = new StyledButton(std::move(style), title);
    button->setObjectName(objectName);
    button->setAccessibleName(title);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// True when no committed location reported unreadable items; an empty commit list also gives true,
// so no access guidance shows then.
bool readEveryFolder(const checking::CheckRunSummary &summary)
{
    return std::ranges::none_of(summary.committed, [](const history::CheckCommit &commit) {
        return commit.unreadableCount > 0;
    });
}

} // namespace

SetupPage::SetupPage(app::AppModel &model, FolderChooser &chooser, QWidget *parent)
    : ThemedWidget(parent), m_model(model), m_adder(new LocationAdder(model, chooser, this))
{
    setObjectName(QStringLiteral("setupPage"));
    new LocationAdderAlerts(*m_adder, this);
    auto *outer = stackIn(this, 0);
    auto *scroll = new FirstRunScroll(40, 36);
    outer->addWidget(scroll);
    QVBoxLayout *column = scroll->column();
    column->addWidget(new BrandLockup, 0, Qt::AlignLeft);
    column->addWidget(
        new FirstRunTitle(tr("See what adds to your storage, day by day."), headlineSize));
    m_phaseHolder = new QVBoxLayout;
    m_phaseHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_phaseHolder);
    column->addStretch();

    // Record changes during the checking phase are ignored, so the progress column and its labels
    // stay in place; in the other phases the column is rebuilt from the current records.
    connect(&m_model, &app::AppModel::recordsChanged, this, [this] {
        if (m_phase != Phase::checking)
            rebuild();
    });
    connect(&m_model, &app::AppModel::checkingChanged, this, &SetupPage::refreshProgress);
    connect(&m_model, &app::AppModel::drivesChanged, this, [this] { loadDrives(); });
    rebuild();
}

void SetupPage::keyPressEvent(QKeyEvent *event)
{
    // Return starts or opens, Escape cancels: whichever of those buttons the phase shows.
    QString name;
    // Return and Enter map to Start Tracking while choosing and to Open Tallyro otherwise. During
    // the checking phase no Open Tallyro button exists, so the key passes on, as it does for a
    // disabled button such as Start Tracking with nothing chosen.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        name = m_phase == Phase::choosing ? QStringLiteral("startTracking")
                                          : QStringLiteral("openTallyro");
    else if (event->key() == Qt::Key_Escape)
        name = QStringLiteral("cancelCheck");
    auto *button = name.isEmpty() ? nullptr : findChild<StyledButton *>(name);
    if (!button || !button->isEnabled()) {
        ThemedWidget::keyPressEvent(event);
        return;
    }
    button->click();
}

void SetupPage::showEvent(QShowEvent *event)
{
    ThemedWidget::showEvent(event);
    loadDrives();
}

QCoro::Task<> SetupPage::loadDrives()
{
    return loadDrivesFor(this, &m_model);
}

// The page and model are reached through QPointers, and the page is tested again after the await.
// A load that yields no list leaves the stored drives unchanged. Outside the choosing column
// m_addDrive is null, so the drives are only stored and the next choosing column picks them up.
QCoro::Task<> SetupPage::loadDrivesFor(QPointer<SetupPage> page, QPointer<app::AppModel> model)
{
    if (!model)
        co_return;
    QCoro::Task<std::optional<std::vector<checking::DriveInfo>>> loading =
        page->m_availableDrives.load(model->volumes());
    std::optional<std::vector<checking::DriveInfo>> drives = co_await loading;
    if (!page || !drives)
        co_return;
    page->m_drives = std::move(*drives);
    if (page->m_addDrive)
        page->m_addDrive->setDrives(page->m_drives);
}

// Clears any cancellation note and shows the checking column before the run starts, so
// refreshProgress has labels to fill when checkingChanged fires.
void SetupPage::startTracking()
{
    m_note.reset();
    m_phase = Phase::checking;
    rebuild();
    firstCheckFor(this, &m_model);
}

QCoro::Task<> SetupPage::firstCheckFor(QPointer<SetupPage> page, QPointer<app::AppModel> model)
{
    if (!model)
        co_return;
    QCoro::Task<checking::CheckRunSummary> run = model->runFirstCheck();
    const checking::CheckRunSummary summary = co_await run;
    // The run outlives the page: a page closed meanwhile takes no result.
    if (page)
        page->finishFirstCheck(summary);
}

// A cancelled run returns to choosing with a note and no summary. Any other run moves to done with
// its summary, even when nothing could be committed.
void SetupPage::finishFirstCheck(const checking::CheckRunSummary &summary)
{
    if (summary.cancelled) {
        m_note = tr("The first check was cancelled. Start again when you're ready.");
        m_phase = Phase::choosing;
        m_summary.reset();
    } else {
        m_phase = Phase::done;
        m_summary = summary;
    }
    rebuild();
}

void SetupPage::rebuild()
{
    // Pointers into the old column are cleared first, so refreshProgress and loadDrivesFor, which
    // test them, skip the widgets about to go.
    m_addDrive = nullptr;
    m_progressName = nullptr;
    m_progressCounts = nullptr;
    const bool hadFocus = m_phaseColumn && m_phaseColumn->isAncestorOf(focusWidget());
    // Only a column of the same phase has controls that take the place of the old ones.
    std::optional<ControlIdentity> focused;
    if (hadFocus && m_columnPhase == m_phase)
        focused.emplace(*focusWidget());
    // The button that asked for the change may still be in its click: the old column goes
    // once control is back in the event loop.
    if (m_phaseColumn) {
        m_phaseColumn->hide();
        // Unparenting takes the old column out of the page's children at once, so findChild in
        // keyPressEvent sees only the new one.
        m_phaseColumn->setParent(nullptr);
        m_phaseColumn->deleteLater();
    }
    switch (m_phase) {
    case Phase::choosing:
        m_phaseColumn = choosingContent();
        break;
    case Phase::checking:
        m_phaseColumn = checkingContent();
        break;
    case Phase::done:
        // The done phase is set only in finishFirstCheck, together with m_summary, so the summary
        // has a value here.
        m_phaseColumn = doneContent(*m_summary);
        break;
    }
    m_phaseHolder->addWidget(m_phaseColumn);
    // m_columnPhase lets the next rebuild tell whether the focused control can be matched in a
    // column of the same phase.
    m_columnPhase = m_phase;
    // The keyboard stays with the page rather than going wherever Qt handed it when the old
    // column went: on the control that took the place of the one that had it (Choose Folder…
    // once a folder is added), else on the column's first action.
    if (hadFocus) {
        m_phaseColumn->show();
        QWidget *next = focused ? focused->focusableIn(*m_phaseColumn) : nullptr;
        if (!next) {
            const std::vector<QWidget *> stops = tabStopsInReadingOrder(*m_phaseColumn);
            next = stops.empty() ? nullptr : stops.front();
        }
        if (next)
            next->setFocus(Qt::OtherFocusReason);
    }
}

// Stacks one ChosenRow per active record between hairlines. Each stop action captures the model
// through a QPointer and the record's id, rather than the page or the record.
QWidget *SetupPage::chosenList()
{
    auto *list = new QWidget;
    QVBoxLayout *rows = stackIn(list, 0);
    rows->addWidget(new Hairline);
    for (const history::LocationRecord &record : m_model.activeRecords()) {
        rows->addWidget(new ChosenRow(record, [model = QPointer<app::AppModel>(&m_model),
                                               id = record.id] { stopQuietly(model, id); }));
        rows->addWidget(new Hairline);
    }
    return list;
}

QWidget *SetupPage::choosingContent()
{
    auto *content = new QWidget;
    QVBoxLayout *column = stackIn(content, 24);

    auto *intro = new QWidget;
    QVBoxLayout *introColumn = stackIn(intro, 8);
    introColumn->addWidget(new SectionTitle(tr("What to track")));
    introColumn->addWidget(
        wrappedText(tr("Choose a folder to start your storage history. You can add drives too."),
                    TLText::body, ThemeColor::inkSecondary()));
    column->addWidget(intro);

    // Start Tracking is enabled only with at least one active location; a records change rebuilds
    // this column with the button updated.
    const bool hasChosen = !m_model.activeRecords().empty();
    if (hasChosen)
        column->addWidget(chosenList());

    auto *adderRow = new QHBoxLayout;
    adderRow->setSpacing(8);
    StyledButton *chooseFolder = actionButton(std::make_unique<SecondaryActionStyle>(),
                                              tr("Choose Folder\u2026"),
                                              QStringLiteral("chooseFolder"));
    connect(chooseFolder, &QAbstractButton::clicked, m_adder, &LocationAdder::chooseFolder);
    // m_addDrive points into this column so loadDrivesFor can update its drives while the column
    // shows; every rebuild clears it first.
    m_addDrive = new AddDriveButton;
    m_addDrive->setToolTip(tr("Checking a whole drive takes longer than a folder."));
    m_addDrive->setDrives(m_drives);
    m_addDrive->setOnChoose([this](const checking::DriveInfo &drive) {
        m_adder->considerDrive(drive);
    });
    adderRow->addWidget(chooseFolder);
    adderRow->addWidget(m_addDrive);
    adderRow->addStretch();
    column->addLayout(adderRow);

    auto *schedule = new QWidget;
    QVBoxLayout *scheduleColumn = stackIn(schedule, 8);
    scheduleColumn->addWidget(new SectionTitle(tr("How often to check")));
    std::vector<UnderlineSegments::Option> options;
    // Each option's value is the interval in minutes, so choosing "15 min" calls
    // setCheckInterval(15).
    for (int minutes : {5, 15, 30, 60})
        options.push_back({minutes, tr("%1 min").arg(minutes)});
    auto *interval = new UnderlineSegments(std::move(options), tr("Check every"));
    interval->setObjectName(QStringLiteral("checkInterval"));
    interval->setSelection(m_model.checkInterval());
    connect(interval, &UnderlineSegments::selectionChosen, this,
            [this](const QVariant &value) { m_model.setCheckInterval(value.toInt()); });
    scheduleColumn->addWidget(interval, 0, Qt::AlignLeft);
    scheduleColumn->addWidget(
        wrappedText(tr("Tallyro checks while it's open, and never keeps your computer awake."),
                    TLText::caption, ThemeColor::inkSecondary()));
    column->addWidget(schedule);

    column->addWidget(
        wrappedText(tr("The first check sets a starting point. Later checks show what changes."),
                    TLText::body, ThemeColor::inkSecondary()));
    // m_note holds the cancellation message from finishFirstCheck until startTracking clears it.
    if (m_note) {
        auto *note = wrappedText(*m_note, TLText::secondary, ThemeColor::attention());
        note->setObjectName(QStringLiteral("setupNote"));
        column->addWidget(note);
    }

    auto *actions = new QHBoxLayout;
    actions->setSpacing(16);
    StyledButton *start = actionButton(std::make_unique<PrimaryActionStyle>(),
                                       tr("Start Tracking"), QStringLiteral("startTracking"));
    start->setEnabled(hasChosen);
    connect(start, &QAbstractButton::clicked, this, &SetupPage::startTracking);
    StyledButton *example = actionButton(std::make_unique<LinkActionStyle>(),
                                         tr("Explore example history"),
                                         QStringLiteral("exploreExample"));
    connect(example, &QAbstractButton::clicked, this, [this] { m_model.enterExample(); });
    actions->addWidget(start);
    actions->addWidget(example);
    actions->addStretch();
    column->addLayout(actions);
    column->addWidget(
        wrappedText(tr("Your file names and storage history stay on this computer."),
                    TLText::caption, ThemeColor::inkSecondary()));
    column->addWidget(new ExampleDataSection(m_model));
    return content;
}

QWidget *SetupPage::checkingContent()
{
    auto *content = new QWidget;
    QVBoxLayout *column = stackIn(content, 16);
    column->addWidget(new SectionTitle(tr("Checking your files\u2026")));
    auto *progress = new QProgressBar;
    // A zero-to-zero range makes the bar a busy indicator with no percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumHeight(6);
    progress->setAccessibleName(tr("Checking your files\u2026"));
    column->addWidget(progress);
    // Both labels start empty; the refreshProgress call below fills them, or hides them, from the
    // model's current activity.
    m_progressName = lineText({}, TLText::bodyEmphasis, ThemeColor::ink());
    m_progressName->setObjectName(QStringLiteral("checkingLocation"));
    m_progressCounts = lineText({}, TLText::secondary, ThemeColor::inkSecondary());
    m_progressCounts->setObjectName(QStringLiteral("checkingProgress"));
    column->addWidget(m_progressName);
    column->addWidget(m_progressCounts);
    column->addWidget(wrappedText(tr("Only file sizes and dates are read. Large drives can take "
                                     "a while."),
                                  TLText::caption, ThemeColor::inkSecondary()));
    StyledButton *cancel = actionButton(std::make_unique<SecondaryActionStyle>(), tr("Cancel"),
                                        QStringLiteral("cancelCheck"));
    connect(cancel, &QAbstractButton::clicked, this, [this] { m_model.stopCheck(); });
    column->addWidget(cancel, 0, Qt::AlignLeft);
    refreshProgress();
    return content;
}

// Returns early outside the checking phase, where m_progressName is null. With no activity the
// labels hide; otherwise they show the name through oneLineName and isolatedName and the counts
// through checkingProgressText.
void SetupPage::refreshProgress()
{
    if (!m_progressName)
        return;
    const std::optional<app::CheckActivity> &activity = m_model.checking();
    m_progressName->setVisible(activity.has_value());
    m_progressCounts->setVisible(activity.has_value());
    if (!activity)
        return;
    m_progressName->setText(isolatedName(oneLineName(activity->locationName)));
    m_progressCounts->setText(checkingProgressText(*activity));
}

QWidget *SetupPage::doneContent(const checking::CheckRunSummary &summary)
{
    auto *content = new QWidget;
    QVBoxLayout *column = stackIn(content, 16);
    // An empty commit list means no location got a starting point, so the headline changes; the
    // rows below still list every active record.
    if (summary.committed.empty()) {
        column->addWidget(new SectionTitle(tr("No starting point yet")));
        column->addWidget(wrappedText(tr("None of your locations could be checked. Check that "
                                         "the drive is connected and Tallyro can open the "
                                         "folder."),
                                      TLText::body, ThemeColor::inkSecondary()));
    } else {
        column->addWidget(new SectionTitle(tr("Your starting point is ready")));
        column->addWidget(wrappedText(tr("Future checks will show what changes."), TLText::body,
                                      ThemeColor::inkSecondary()));
    }
    auto *results = new QWidget;
    QVBoxLayout *rows = stackIn(results, 0);
    rows->addWidget(new Hairline);
    for (const history::LocationRecord &record : m_model.activeRecords()) {
        // Each row reads its own outcome from the shared summary.
        rows->addWidget(new ResultRow(record, summary));
        rows->addWidget(new Hairline);
    }
    column->addWidget(results);
    // Access guidance appears when any committed location reported unreadable items.
    if (!readEveryFolder(summary))
        column->addWidget(new AccessGuidance);
    StyledButton *open = actionButton(std::make_unique<PrimaryActionStyle>(), tr("Open Tallyro"),
                                      QStringLiteral("openTallyro"));
    // Open Tallyro hands off to the model; the page sets no phase of its own here.
    connect(open, &QAbstractButton::clicked, this, [this] { m_model.beginTracking(); });
    column->addWidget(open, 0, Qt::AlignLeft);
    return content;
}

} // namespace tallyro::ui
