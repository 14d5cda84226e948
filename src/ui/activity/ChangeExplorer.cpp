/*
 * Lists a set of changes. refresh reads the bound state and fetches an ExplorerOutput from a
 * one-entry cache keyed by data key and state, computing it on a miss. It turns that output into
 * an ExplorerListing, and rebuild replaces the whole body with new widgets built from the listing.
 * User actions (opening a folder, clicking a crumb, changing page) all go through writeState,
 * which writes the binding and then calls refresh. The state therefore always goes out to the
 * embedding page and comes back. m_stale forces a rebuild after a history or environment change,
 * even when the key has not changed. A rebuild keeps keyboard focus by remembering the focused
 * control's object name and finding that name again in the new body.
 */
#include "ui/activity/ChangeExplorer.h"

#include "app/AppModel.h"
#include "ui/activity/Breadcrumbs.h"
#include "ui/activity/DeferredRemoval.h"
#include "ui/activity/DesktopFileManager.h"
#include "ui/activity/FileDetailSheet.h"
#include "ui/activity/FileRowContent.h"
#include "ui/activity/FileRowView.h"
#include "ui/activity/FolderRowContent.h"
#include "ui/activity/FolderRowView.h"
#include "ui/activity/LevelSummary.h"
#include "ui/activity/PageControls.h"
#include "ui/activity/RowButton.h"
#include "ui/activity/RowMenus.h"
#include "ui/foundation/Hairline.h"
#include "ui/foundation/StyledText.h"

#include <QApplication>
#include <QMenu>
#include <QVBoxLayout>

namespace tallyro::ui {

namespace {

// Secondary-ink text, used both for the empty message and for the caption shown under a shortened
// list.
StyledText *secondaryCaption(const QString &text, TLText style)
{
    auto *label = new StyledText(text, style);
    label->setColor(ThemeColor::inkSecondary());
    return label;
}

} // namespace

ChangeExplorer::ChangeExplorer(app::AppModel &model, StateBinding state, Options options,
                               QWidget *parent)
    : ThemedWidget(parent), m_model(model), m_state(std::move(state)),
      m_options(std::move(options)), m_opener(&DesktopFileManager::shared())
{
    setObjectName(u"change-explorer"_qs);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The cache key does not cover the history contents, so the explorer is marked stale to get
    // past the same-key check in refresh.
    connect(&m_model, &app::AppModel::historyChanged, this, [this] {
        m_stale = true;
        refresh();
    });
}

void ChangeExplorer::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
    refresh();
}

void ChangeExplorer::refresh()
{
    // A static empty vector keeps the reference below valid when no change list has been supplied.
    static const std::vector<history::FileChange> noChanges;
    const std::vector<history::FileChange> &changes =
        m_inputs.changes ? *m_inputs.changes : noChanges;
    const app::ExplorerState state = m_state.get();
    const ExplorerCache::Key key{m_inputs.dataKey, state};
    // On the first call nothing is shown yet and m_stale starts true, so the first call always
    // builds.
    if (!m_stale && m_shownKey == key)
        return;
    // The compute lambda runs only when the cache holds no output for this key.
    const ExplorerOutput &output =
        m_cache.output(key, [&] { return ExplorerOutput::compute(changes, state); });
    m_listing = ExplorerListing::make(
        {changes, output, state, m_options.rowLimit, m_inputs.emptyMessage});
    m_shownKey = key;
    m_stale = false;
    rebuild();
}

void ChangeExplorer::environmentChanged()
{
    // Row views read environment().textScale while they are built, so a changed environment needs
    // fresh rows before the base class passes the change on.
    m_stale = true;
    refresh();
    ThemedWidget::environmentChanged();
}

void ChangeExplorer::rebuild()
{
    // The focus has to be read before the old body is replaced, while the focused control is still
    // inside m_body.
    const std::optional<QString> focused = focusedPlace();
    const app::ExplorerState state = m_state.get();
    // Cleared so that makeRow's indexes restart at 0; each index then matches the row's position
    // in m_listing.rows, which menuForRow relies on.
    m_rowButtons.clear();
    // The old body stays in place until the new one is added and has taken the focus, then it is
    // removed.
    QWidget *const shown = m_body;
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (m_listing.showsHeader) {
        column->addWidget(new Breadcrumbs(m_model.history(), state.folder, m_inputs.scope,
                                          [this](const auto &folder) { selectFolder(folder); }));
        column->addWidget(new LevelSummary(
            LevelSummaryContent::make(m_listing.summaryTotals, m_listing.isEstimate)));
    }
    if (m_listing.emptyMessage) {
        auto *empty = secondaryCaption(*m_listing.emptyMessage, TLText::body);
        empty->setObjectName(u"explorer-empty"_qs);
        column->addSpacing(4);
        column->addWidget(empty);
        column->addSpacing(4);
    } else {
        auto *list = new ThemedWidget(nullptr, AccessibleKind::group);
        list->setObjectName(u"explorer-rows"_qs);
        list->setAccessibleName(m_listing.listName);
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        rows->addWidget(new Hairline);
        // One hairline above the first row and one under every row, so n rows get n+1 lines.
        for (const ExplorerRow &row : m_listing.rows) {
            rows->addWidget(makeRow(row));
            rows->addWidget(new Hairline);
        }
        column->addWidget(list);
        if (m_listing.showsPager)
            column->addWidget(new PageControls(m_listing.paging,
                                               [this](std::int64_t page) { setPage(page); }));
        if (!m_listing.moreText.isEmpty())
            column->addWidget(secondaryCaption(m_listing.moreText, TLText::caption));
    }
    m_layout->addWidget(m_body);
    // Some parts measure themselves while being built, before they could find this
    // environment on their own.
    shareEnvironment(*this, m_body);
    // The focus moves over before the old listing goes: hidden with the focus, it would hand
    // it on to whatever control comes next in the window.
    if (focused)
        keepFocusAt(*focused);
    removeLater(*m_layout, shown);
}

std::optional<QString> ChangeExplorer::focusedPlace() const
{
    const QWidget *focused = QApplication::focusWidget();
    // Returns nothing when no widget has focus, or when the focus lies outside the current body.
    if (!m_body || !focused || !m_body->isAncestorOf(focused))
        return std::nullopt;
    if (focused == m_focusHolder)
        return m_heldPlace;
    return focused->objectName();
}

void ChangeExplorer::keepFocusAt(const QString &place)
{
    // The new body is shown now rather than later, so it can take the focus before the old body is
    // hidden.
    m_body->show();
    // A control with an empty object name cannot be found again, so it goes straight to the
    // fallback.
    QWidget *same = place.isEmpty() ? nullptr : m_body->findChild<QWidget *>(place);
    // The same control exists and can take focus, so it gets the focus and any holder from an
    // earlier rebuild is dropped.
    if (same && same->focusPolicy() != Qt::NoFocus) {
        m_focusHolder.clear();
        same->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Fallback order: the row list, then the empty message, then the body itself. The place is
    // kept so the next rebuild looks for it again.
    QWidget *holder = m_body->findChild<QWidget *>(u"explorer-rows"_qs);
    if (!holder)
        holder = m_body->findChild<QWidget *>(u"explorer-empty"_qs);
    if (!holder)
        holder = m_body;
    m_focusHolder = holder;
    m_heldPlace = place;
    holder->setFocus(Qt::OtherFocusReason);
}

QWidget *ChangeExplorer::makeRow(const ExplorerRow &row)
{
    const double scale = environment().textScale;
    RowButton *button = nullptr;
    // folder() is null for a file row, which then has a file instead.
    if (const history::FolderSummary *summary = row.folder()) {
        const FolderRowContent content =
            FolderRowContent::make(*summary, m_model.history(), m_listing.isEstimate);
        button = new RowButton(new FolderRowView(content, summary->totals,
                                                 m_listing.maxMagnitude, m_listing.isEstimate,
                                                 scale),
                               content.spoken, content.hint);
        connect(button, &QAbstractButton::clicked, this,
                [this, folder = summary->ref] { openFolder(folder); });
    } else {
        const history::FileChange &change = *row.file();
        const FileRowContent content = FileRowContent::make(change, m_model.history());
        button = new RowButton(new FileRowView(content, change.byteDelta,
                                               m_listing.showsFolderLine, scale),
                               content.spoken, content.hint);
        connect(button, &QAbstractButton::clicked, this,
                [this, change] { showDetails(change); });
    }
    // The row's identity becomes its object name, which focusedPlace and keepFocusAt use to find
    // the same row across rebuilds.
    button->setObjectName(row.identity());
    // The menu is not built here. It is made on each request from the row at this index, which
    // equals the row's position in m_listing.rows.
    const std::size_t index = m_rowButtons.size();
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this,
            [this, button, index](const QPoint &position) {
                menuForRow(index)->popup(button->mapToGlobal(position));
            });
    m_rowButtons.push_back(button);
    return button;
}

QMenu *ChangeExplorer::menuForRow(std::size_t index)
{
    // at() throws for an index past the shown rows.
    const ExplorerRow &row = m_listing.rows.at(index);
    if (const history::FolderSummary *summary = row.folder())
        return RowMenus::folderMenu(
            m_model.history(), summary->ref,
            [this, folder = summary->ref] { openFolder(folder); }, *m_opener, this);
    return RowMenus::fileMenu(
        m_model.history(), *row.file(), [this, change = *row.file()] { showDetails(change); },
        *m_opener, this);
}

void ChangeExplorer::writeState(const std::function<void(app::ExplorerState &)> &change)
{
    // Read, modify, write: the whole state goes back through the binding, then refresh shows it.
    app::ExplorerState state = m_state.get();
    change(state);
    m_state.set(state);
    refresh();
}

void ChangeExplorer::openFolder(const history::FolderRef &folder)
{
    // When a callback is set, it replaces navigation entirely and the explorer's own folder stays
    // unchanged.
    if (m_options.onOpenFolder) {
        m_options.onOpenFolder(folder);
        return;
    }
    selectFolder(folder);
}

void ChangeExplorer::selectFolder(const std::optional<history::FolderRef> &folder)
{
    writeState([&](app::ExplorerState &state) {
        state.folder = folder;
        // The page goes back to 0 on every folder change, so a new folder always opens at its
        // first page.
        state.page = 0;
    });
}

void ChangeExplorer::setPage(std::int64_t page)
{
    writeState([&](app::ExplorerState &state) { state.page = page; });
}

FileDetailSheet *ChangeExplorer::detailSheet() const
{
    return m_sheet;
}

void ChangeExplorer::showDetails(const history::FileChange &change)
{
    // Only one sheet is kept: the previous one is scheduled for deletion, and m_sheet, a QPointer,
    // becomes null once it is gone.
    if (m_sheet)
        m_sheet->deleteLater();
    m_detail = change;
    auto *sheet = new FileDetailSheet(m_model.history(), change, *m_opener, this);
    m_sheet = sheet;
    connect(sheet, &QDialog::finished, this, [this, sheet] {
        // detail is cleared only if the finishing sheet is still the current one, so closing a
        // replaced sheet does not wipe the newer sheet's detail.
        if (m_sheet == sheet)
            m_detail.reset();
        sheet->deleteLater();
    });
    // open() shows the sheet as window-modal and returns at once; the finished connection does the
    // cleanup later.
    sheet->open();
}

} // namespace tallyro::ui
