/*
 * Shows the selected day's changes in a ChangeExplorer capped at rowLimit rows, with a grouping
 * switch and a link to the full activity page. The explorer reads and writes the card's own
 * m_recent through the two callbacks handed to it, so regrouping here leaves the activity page's
 * state alone. showDay passes the explorer the day's changes, or its estimates on an estimated
 * day, whenever the model's day, scope, history, change revision or loading state moves. setRecent
 * is the only place that stores a new state; it then syncs the switch and refreshes the explorer.
 */
#include "ui/overview/RecentActivityCard.h"

#include "app/AppModel.h"
#include "ui/activity/ActivityOptions.h"
#include "ui/activity/ActivityPage.h"
#include "ui/activity/ChangeExplorer.h"
#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/UnderlineSegments.h"
#include "ui/overview/BlockLink.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::ui {

namespace {

std::vector<UnderlineSegments::Option> groupingOptions()
{
    std::vector<UnderlineSegments::Option> options;
    // Each segment's value is the mode as an int. The selection handler and setSelection use the
    // same conversion, so all three must stay alike.
    for (const auto &[mode, title] : ActivityOptions::groupings())
        options.push_back({QVariant::fromValue(int(mode)), title});
    return options;
}

} // namespace

RecentActivityCard::RecentActivityCard(app::AppModel &model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_model(model),
      m_grouping(new UnderlineSegments(groupingOptions(), tr("Group changes"))),
      m_viewAll(new StyledButton(std::make_unique<LinkActionStyle>(), QString()))
{
    setObjectName(u"card.recentActivity"_qs);
    setAccessibleName(tr("Recent activity"));
    // The first pair gets and sets the card's explorer state. The second gives the row limit and
    // opens a folder's activity across all directions.
    m_explorer = new ChangeExplorer(
        model, {[this] { return m_recent; },
                [this](const app::ExplorerState &state) { setRecent(state); }},
        {rowLimit, [&model](const history::FolderRef &folder) {
             model.showActivity(history::DirectionFilter::all, folder);
         }});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(16);
    header->addWidget(new SectionTitle(tr("Recent activity")));
    header->addWidget(m_grouping);
    header->addStretch();
    header->addSpacing(8);
    const QString viewAllTitle = tr("View all activity");
    // The button's content is a widget rather than text, so the same title is set as its
    // accessible name.
    m_viewAll->setContent(new BlockLink(viewAllTitle));
    m_viewAll->setAccessibleName(viewAllTitle);
    m_viewAll->setObjectName(u"viewAllActivity"_qs);
    m_viewAll->setFocusPolicy(Qt::StrongFocus);
    header->addWidget(m_viewAll);
    column->addLayout(header);
    column->addWidget(m_explorer);

    m_grouping->setObjectName(u"recent-grouping"_qs);
    // The switch starts on the default mode held in m_recent.
    m_grouping->setSelection(QVariant::fromValue(int(m_recent.mode)));
    connect(m_grouping, &UnderlineSegments::selectionChosen, this, [this](const QVariant &value) {
        // Only the mode changes; the rest of the card's state is copied over as it is.
        app::ExplorerState state = m_recent;
        state.mode = app::ExplorerMode(value.toInt());
        setRecent(state);
    });
    connect(m_viewAll, &QAbstractButton::clicked, this, &RecentActivityCard::showAllActivity);
    for (const auto changed :
         {&app::AppModel::selectedDayChanged, &app::AppModel::scopeChanged,
          &app::AppModel::historyChanged, &app::AppModel::dayChangesRevisionChanged,
          &app::AppModel::detailsLoadingChanged})
        connect(&m_model, changed, this, &RecentActivityCard::showDay);
    showDay();
}

void RecentActivityCard::showAllActivity()
{
    // Showing the activity groups it by folder; the card's grouping is written after.
    const app::ExplorerMode mode = m_recent.mode;
    m_model.showActivity(history::DirectionFilter::all, std::nullopt);
    // The state is read after showActivity, so only the mode is replaced in what showActivity just
    // set up.
    app::ExplorerState activity = m_model.activity();
    activity.mode = mode;
    m_model.setActivity(activity);
}

void RecentActivityCard::showDay()
{
    const bool isEstimate = m_model.selectedDayIsEstimate();
    m_explorer->setInputs(
        {isEstimate ? &m_model.selectedDayEstimates() : &m_model.selectedDayChanges(),
         ExplorerDataKey::of(m_model), m_model.scope(), ActivityPage::emptyMessage(m_model)});
}

void RecentActivityCard::setRecent(const app::ExplorerState &state)
{
    m_recent = state;
    // The switch is set from the stored state, so it also follows changes made through the
    // explorer's setter.
    m_grouping->setSelection(QVariant::fromValue(int(m_recent.mode)));
    m_explorer->refresh();
}

} // namespace tallyro::ui
