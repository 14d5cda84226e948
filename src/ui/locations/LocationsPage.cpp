/*
 * Builds the "Drives & folders" page: a header with Add Folder and Add Drive buttons over a body
 * of included locations, stopped locations when there are any, and drives. The body is thrown away
 * and rebuilt whenever the model's history, records, failures, hindrances, mode or checked
 * location changes, or the page's width class changes, and keyboard focus is carried over. Adding
 * goes through the page's `LocationAdder`, whose questions `LocationAdderAlerts` shows. Drives are
 * loaded asynchronously, only in tracking mode: on show, on a changed record count and on the
 * model's drive changes. Stopping a location is confirmed here and handed to `stopQuietly`.
 */
#include "ui/locations/LocationsPage.h"

#include "app/AppModel.h"
#include "history/ByteFormat.h"
#include "ui/foundation/GlyphTile.h"
#include "ui/foundation/Hairline.h"
#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"
#include "ui/foundation/PlainTextAlert.h"
#include "ui/foundation/RowButtonStyle.h"
#include "ui/foundation/SecondaryActionStyle.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/frame/PageHeader.h"
#include "ui/frame/PageScroll.h"
#include "ui/frame/ParagraphText.h"
#include "ui/locations/AddDriveButton.h"
#include "ui/locations/DriveRow.h"
#include "ui/locations/LocationAdder.h"
#include "ui/locations/LocationAdderAlerts.h"
#include "ui/locations/LocationGlyph.h"
#include "ui/locations/LocationMenu.h"
#include "ui/locations/LocationRow.h"
#include "ui/locations/RowFocus.h"
#include "ui/locations/SpaceBreakdownView.h"
#include "ui/locations/StopQuietly.h"
#include "ui/locations/SymbolButton.h"
#include "ui/locations/TextViews.h"
#include "ui/locations/UnreadableSummary.h"

#include <QDateTime>
#include <QPainter>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyro::ui {

namespace {

// A drive as the page reads it now, without the figures only a check records.
history::VolumeReading readingOf(const checking::DriveInfo &drive)
{
    // Only what a live `DriveInfo` offers is filled in; `readAt` is the moment the page makes this
    // reading.
    history::VolumeReading reading;
    reading.id = drive.id;
    reading.name = drive.name;
    reading.mountPath = drive.mountPath;
    reading.totalBytes = drive.totalBytes;
    reading.freeBytes = drive.freeBytes;
    reading.availableBytes = drive.availableBytes;
    reading.isInternal = drive.isInternal;
    reading.readAt = QDateTime::currentDateTime();
    return reading;
}

} // namespace

// `m_sections` is built from `m_content` in this list, so this relies on `m_content` being
// declared before `m_sections`.
LocationsPage::LocationsPage(app::AppModel &model, FolderChooser &chooser, QWidget *parent)
    : ThemedWidget(parent), m_model(model),
      m_adder(new LocationAdder(model, chooser, this)), m_scroll(new PageScroll),
      m_addFolder(new StyledButton(std::make_unique<SecondaryActionStyle>(),
                                   tr("Add Folder\u2026"))),
      m_addDrive(new AddDriveButton), m_content(new QWidget),
      m_sections(stackIn(m_content, PageScroll::sectionSpacing))
{
    setObjectName(QStringLiteral("page.locations"));
    // Parented to the page; it listens to the adder's `changed` signal and shows its dialogs over
    // this page.
    new LocationAdderAlerts(*m_adder, this);
    stackIn(this, 0)->addWidget(m_scroll);
    m_addFolder->setObjectName(QStringLiteral("addFolder"));
    m_addFolder->setAccessibleName(tr("Add Folder\u2026"));
    m_addFolder->setFocusPolicy(Qt::StrongFocus);
    // The outcome comes back through the adder's notice or question and through the model's
    // signals, not through this connection.
    connect(m_addFolder, &QAbstractButton::clicked, m_adder, &LocationAdder::chooseFolder);
    m_addDrive->setOnChoose([this](const checking::DriveInfo &drive) {
        m_adder->considerDrive(drive);
    });
    m_scroll->addSection(new PageHeader(tr("Drives & folders"),
                                        tr("Choose what Tallyro keeps a history for."),
                                        {m_addFolder, m_addDrive}));
    m_scroll->addSection(m_content);

    // Each of these model signals, and a width-class change, rebuilds the whole body.
    const auto rebuildPage = [this] { rebuild(); };
    connect(m_scroll, &PageScroll::widthClassChanged, this, rebuildPage);
    connect(&m_model, &app::AppModel::historyChanged, this, rebuildPage);
    connect(&m_model, &app::AppModel::unreadableChanged, this, rebuildPage);
    connect(&m_model, &app::AppModel::cloudOnlyBytesChanged, this, rebuildPage);
    connect(&m_model, &app::AppModel::checkFailuresChanged, this, rebuildPage);
    connect(&m_model, &app::AppModel::accessHindrancesChanged, this, rebuildPage);
    // The header's buttons follow the mode first; the rebuild then adds or drops the per-row
    // actions, which exist only while tracking.
    connect(&m_model, &app::AppModel::modeChanged, this, [this] {
        refreshHeader();
        rebuild();
    });
    // `followRecordCount` may start a drive reload; the rebuild then shows the rows at once, and
    // the reload rebuilds again when it ends.
    connect(&m_model, &app::AppModel::recordsChanged, this, [this] {
        followRecordCount();
        rebuild();
    });
    // Progress updates don't rebuild directly; `followChecking` filters them.
    connect(&m_model, &app::AppModel::checkingChanged, this, &LocationsPage::followChecking);
    // A drive unmounted leaves the list, with its breakdown, as soon as the system tells.
    connect(&m_model, &app::AppModel::drivesChanged, this, [this] { loadDrives(); });
    // Seeded here so the first `recordsChanged` compares against the count the page started with.
    m_recordCount = m_model.records().size();
    refreshHeader();
    rebuild();
}

void LocationsPage::paintEvent(QPaintEvent *)
{
    // The window's ground, also where the page is shown on its own.
    QPainter painter(this);
    // Filled by hand so the page has the window's ground colour even where no window behind it
    // paints one.
    painter.fillRect(rect(), ThemeColor::groundWindow().resolve(environment()));
}

bool LocationsPage::isTracking() const
{
    return m_model.mode().is(app::AppMode::Kind::tracking);
}

void LocationsPage::showEvent(QShowEvent *event)
{
    ThemedWidget::showEvent(event);
    // The returned task is not awaited; the drives appear when it ends.
    loadDrives();
}

QCoro::Task<> LocationsPage::loadDrives()
{
    return loadDrivesFor(this, &m_model);
}

QCoro::Task<> LocationsPage::loadDrivesFor(QPointer<LocationsPage> page,
                                           QPointer<app::AppModel> model)
{
    // Outside tracking the page shows the history's saved volumes, so there is nothing to load.
    if (!page || !model || !page->isTracking())
        co_return;
    QCoro::Task<std::optional<std::vector<checking::DriveInfo>>> loading =
        page->m_availableDrives.load(model->volumes());
    std::optional<std::vector<checking::DriveInfo>> drives = co_await loading;
    // Checked again after the await: the page may have been deleted meanwhile, which nulls the
    // `QPointer`. An empty result leaves the current drives as they were.
    if (!page || !drives)
        co_return;
    page->m_drives = std::move(*drives);
    page->m_addDrive->setDrives(page->m_drives);
    page->rebuild();
}

void LocationsPage::followRecordCount()
{
    // A location added or deleted may change which drives are offered.
    const std::size_t count = m_model.records().size();
    // Example: a record change that keeps 3 records at 3 triggers no reload; going from 3 to 4
    // does.
    if (count == m_recordCount)
        return;
    m_recordCount = count;
    loadDrives();
}

void LocationsPage::followChecking()
{
    // Progress arrives many times a second; only the location being checked shows here.
    std::optional<QString> name;
    if (m_model.checking())
        name = m_model.checking()->locationName;
    // Optionals compare equal when both are empty, so idle-to-idle or a repeat of the same name
    // causes no rebuild.
    if (name == m_checkingName)
        return;
    m_checkingName = name;
    rebuild();
}

void LocationsPage::refreshHeader()
{
    const bool tracking = isTracking();
    const QString readOnly = tr("Example history can't be changed.");
    // Outside tracking both add buttons are disabled and their tooltips explain that the example
    // history can't be changed.
    m_addFolder->setEnabled(tracking);
    m_addFolder->setToolTip(tracking ? tr("Choose a folder to include") : readOnly);
    m_addDrive->setAllowed(tracking);
    m_addDrive->setToolTip(tracking ? tr("Include a whole drive") : readOnly);
}

void LocationsPage::rebuild()
{
    // The keyboard stays on the row's control it was on, in the row made anew.
    const std::optional<RowFocus> focus = m_body ? RowFocus::within(*m_body) : std::nullopt;
    // A menu or button of the old body may still be in its signal: it goes later.
    if (m_body) {
        // Hiding and unparenting take the body off screen and out of the layout at once.
        // `deleteLater` defers freeing it until its own signal handlers have returned.
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    m_body = new QWidget;
    QVBoxLayout *sections = stackIn(m_body, PageScroll::sectionSpacing);
    // Stopped locations are those with a tracking end, kept in history order.
    std::vector<history::TrackedLocation> stopped;
    std::ranges::copy_if(m_model.history().locations, std::back_inserter(stopped),
                         [](const history::TrackedLocation &location) {
                             return location.trackingEnd.has_value();
                         });
    sections->addWidget(includedSection());
    if (!stopped.empty())
        sections->addWidget(stoppedSection(stopped));
    sections->addWidget(drivesSection());
    m_sections->addWidget(m_body);
    // Shown first so focus can be set on a visible widget in the new body.
    if (focus) {
        m_body->show();
        focus->restoreIn(*m_body);
    }
}

QWidget *LocationsPage::includedSection()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("includedLocations"));
    QVBoxLayout *column = stackIn(section, 12);
    column->addWidget(new SectionTitle(tr("Included locations")));
    auto *list = new QWidget;
    QVBoxLayout *rows = stackIn(list, 0);
    rows->addWidget(new Hairline);
    // Records whether any location is still included; otherwise a prompt to choose a folder takes
    // the list's place.
    bool any = false;
    for (const history::TrackedLocation &location : m_model.history().locations) {
        if (location.trackingEnd)
            continue;
        any = true;
        rows->addWidget(locationGroup(location));
    }
    if (!any) {
        auto *empty = wrappedText(tr("Choose a folder to start your storage history."),
                                  TLText::body, ThemeColor::inkSecondary());
        empty->setContentsMargins(0, 16, 0, 16);
        rows->addWidget(empty);
        // The prompt gets its own closing hairline, as every location group ends with one.
        rows->addWidget(new Hairline);
    }
    column->addWidget(list);
    column->addWidget(wrappedText(tr("Tallyro only reads file sizes and dates. It never opens, "
                                     "moves, or deletes your files."),
                                  TLText::caption, ThemeColor::inkSecondary()));
    return section;
}

QWidget *LocationsPage::locationGroup(const history::TrackedLocation &location)
{
    const bool tracking = isTracking();
    auto *group = new QWidget;
    group->setObjectName(QStringLiteral("location-") + location.id.rawValue);
    QVBoxLayout *column = stackIn(group, 0);
    auto *line = new QHBoxLayout;
    line->setSpacing(0);
    auto *rowButton = new StyledButton(std::make_unique<RowButtonStyle>(), {});
    rowButton->setObjectName(QStringLiteral("locationRow"));
    // The last-check column is left out only in the narrow width class.
    auto *row = new LocationRow(location, m_scroll->widthClass() != WidthClass::narrow,
                                m_checkingName, m_model.checkFailures().of(location.id),
                                m_model.accessHindrances().of(location.id));
    rowButton->setContent(row);
    // The button takes the row's accessible name, since the button, not the label inside it,
    // receives focus.
    rowButton->setAccessibleName(row->accessibleName());
    rowButton->setAccessibleDescription(tr("Opens the overview for this location"));
    rowButton->setFocusPolicy(Qt::StrongFocus);
    connect(rowButton, &QAbstractButton::clicked, this, [this, id = location.id] {
        m_model.showOverview(history::LocationScope::location(id));
    });
    line->addWidget(rowButton, 1);
    // Records are matched by id; the actions button appears only while tracking and when a record
    // for this location exists.
    const auto record = std::ranges::find(m_model.records(), location.id,
                                          &history::LocationRecord::id);
    if (tracking && record != m_model.records().end()) {
        auto *actions = new SymbolButton(QStringLiteral("ellipsis.circle"),
                                         tr("Actions for %1")
                                             .arg(isolatedName(oneLineName(record->name))));
        actions->setObjectName(QStringLiteral("locationActions"));
        // The menu is a child of the actions button and goes with it on a rebuild. The stop
        // callback holds its own copy of the record, independent of the rebuilt rows.
        auto *menu = new LocationMenu(*m_adder, *record,
                                      [this, stored = *record] { askToStop(stored); }, actions);
        // Pops up under the button, at its bottom-left corner mapped to global coordinates.
        connect(actions, &QAbstractButton::clicked, menu, [actions, menu] {
            menu->popup(actions->mapToGlobal(actions->rect().bottomLeft()));
        });
        line->addWidget(actions);
    }
    column->addLayout(line);
    if (tracking) {
        const auto unreadable = m_model.unreadable().find(location.id);
        if (unreadable != m_model.unreadable().end())
            column->addWidget(new UnreadableSummary(unreadable->second));
        const auto cloud = m_model.cloudOnlyBytes().find(location.id);
        // The cloud note shows only for at least one byte stored only in the cloud.
        if (cloud != m_model.cloudOnlyBytes().end() && cloud->second >= 1) {
            auto *note = wrappedText(tr("Includes %1 stored only in cloud storage, not on this "
                                        "computer.")
                                         .arg(history::formatBytes(cloud->second)),
                                     TLText::caption, ThemeColor::inkSecondary());
            note->setContentsMargins(48, 0, 0, 12);
            column->addWidget(note);
        }
    }
    column->addWidget(new Hairline);
    return group;
}

QWidget *LocationsPage::stoppedSection(const std::vector<history::TrackedLocation> &stopped)
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("stoppedLocations"));
    QVBoxLayout *column = stackIn(section, 12);
    column->addWidget(new SectionTitle(tr("No longer checked")));
    column->addWidget(wrappedText(tr("Their saved history remains and still appears on the days "
                                     "it was recorded."),
                                  TLText::caption, ThemeColor::inkSecondary()));
    auto *list = new QWidget;
    QVBoxLayout *rows = stackIn(list, 0);
    rows->addWidget(new Hairline);
    for (const history::TrackedLocation &location : stopped) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("stopped-") + location.id.rawValue);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(4, 10, 4, 10);
        line->setSpacing(12);
        line->addWidget(new GlyphTile(locationGlyph(location.kind), ThemeColor::inkSecondary()));
        auto *names = new QVBoxLayout;
        names->setSpacing(2);
        names->addWidget(nameText(location.name));
        names->addWidget(pathText(location.path));
        line->addLayout(names, 1);
        // Safe to dereference: `stopped` holds only locations with a tracking end.
        line->addWidget(lineText(tr("Stopped %1").arg(location.trackingEnd->shortLabel()),
                                 TLText::caption, ThemeColor::inkSecondary()));
        rows->addWidget(row);
        rows->addWidget(new Hairline);
    }
    column->addWidget(list);
    return section;
}

QWidget *LocationsPage::drivesSection()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("drives"));
    QVBoxLayout *column = stackIn(section, 12);
    column->addWidget(new SectionTitle(tr("Drives")));
    column->addWidget(wrappedText(tr("Capacity is shown per drive as the file system reports it: "
                                     "available space is the free space you can use, less what "
                                     "the file system keeps in reserve."),
                                  TLText::caption, ThemeColor::inkSecondary()));
    std::vector<history::VolumeReading> readings;
    // Tracking shows the drives read now; otherwise the volumes saved in the history.
    if (isTracking())
        std::ranges::transform(m_drives, std::back_inserter(readings), readingOf);
    else
        readings = m_model.history().volumes;
    auto *list = new QWidget;
    QVBoxLayout *rows = stackIn(list, 0);
    rows->addWidget(new Hairline);
    for (const history::VolumeReading &reading : readings) {
        rows->addWidget(new DriveRow(reading));
        // Breakdowns are keyed by id and mount path together, so the same drive at another mount
        // path shows none.
        const auto breakdown =
            m_model.history().breakdowns.find({reading.id, reading.mountPath});
        if (breakdown != m_model.history().breakdowns.end()) {
            auto *view = new SpaceBreakdownView(breakdown->second);
            view->setContentsMargins(48, 0, 4, 12);
            rows->addWidget(view);
        }
        rows->addWidget(new Hairline);
    }
    column->addWidget(list);
    return section;
}

void LocationsPage::askToStop(const history::LocationRecord &record)
{
    // Kept until the dialog closes, which resets it whatever the answer.
    m_stopping = record;
    const QString title =
        tr("Stop checking \u201C%1\u201D?").arg(isolatedName(oneLineName(record.name)));
    auto *dialog = new QMessageBox(QMessageBox::Question, title, title, QMessageBox::NoButton,
                                   this);
    dialog->setObjectName(QString::fromLatin1(stopConfirmationName));
    showAsPlainText(*dialog);
    dialog->setInformativeText(
        tr("Your saved history will remain. This doesn't delete or change any files."));
    QPushButton *stop = dialog->addButton(tr("Stop Checking"), QMessageBox::AcceptRole);
    dialog->addButton(QMessageBox::Cancel);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only the Stop Checking button stops; Cancel, Escape or closing the window just forgets the
    // record.
    connect(dialog, &QMessageBox::finished, this, [this, dialog, stop] {
        if (dialog->clickedButton() == stop && m_stopping)
            stopQuietly(&m_model, m_stopping->id);
        m_stopping.reset();
    });
    // `open` returns at once; the answer arrives through `finished`.
    dialog->open();
}

} // namespace tallyro::ui
