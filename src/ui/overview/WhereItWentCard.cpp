/*
 * Shows the folders that contributed most to the selected day's changes, under a subtitle naming
 * the day or marking it as an estimate. showDay reads the model's history, selected day and scope,
 * and uses either the day's recorded changes or its estimates. It summarises them by folder down
 * to folderDepth levels, keeps at most folderLimit, and hands them to the list. Five model signals
 * rerun showDay, and the constructor runs it once so the card is filled before any of them fires.
 * Choosing a folder in the list asks the model for that folder's activity in every direction.
 */
#include "ui/overview/WhereItWentCard.h"

#include "app/AppModel.h"
#include "history/FolderGrouping.h"
#include "ui/activity/ActivityPage.h"
#include "ui/activity/ContributorsList.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/StyledText.h"

#include <QVBoxLayout>

namespace tallyro::ui {

WhereItWentCard::WhereItWentCard(app::AppModel &model, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group),
      m_model(model),
      m_subtitle(new StyledText(QString(), TLText::caption)),
      m_list(new ContributorsList([&model](const history::FolderRef &folder) {
          model.showActivity(history::DirectionFilter::all, folder);
      }))
{
    setObjectName(u"card.whereItWent"_qs);
    setAccessibleName(tr("Where it went"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new SectionTitle(tr("Where it went")));
    m_subtitle->setColor(ThemeColor::inkSecondary());
    column->addWidget(m_subtitle);
    column->addWidget(m_list);
    column->addStretch();
    for (const auto changed :
         {&app::AppModel::selectedDayChanged, &app::AppModel::scopeChanged,
          &app::AppModel::historyChanged, &app::AppModel::dayChangesRevisionChanged,
          &app::AppModel::detailsLoadingChanged})
        connect(&m_model, changed, this, &WhereItWentCard::showDay);
    showDay();
}

QString WhereItWentCard::subtitle(history::LocalDay day, history::LocalDay today,
                                  const history::DayState &state)
{
    // The estimate is checked first, so an estimated today still reads as an estimate.
    if (state.kind() == history::DayState::Kind::estimated)
        return tr("Estimated from file dates, before Tallyro started");
    if (day == today)
        return tr("Folders that changed today");
    // Any other day is named by its short label.
    return tr("Folders that changed on %1").arg(day.shortLabel());
}

std::vector<history::FolderSummary>
WhereItWentCard::contributors(const std::vector<history::FileChange> &changes)
{
    return history::folderSummaries(changes, folderDepth, folderLimit);
}

const QString &WhereItWentCard::shownSubtitle() const
{
    return m_subtitle->text();
}

void WhereItWentCard::showDay()
{
    const history::HistorySnapshot &history = m_model.history();
    const history::LocalDay day = m_model.selectedDay();
    m_subtitle->setText(subtitle(day, history.today, history.dayState(day, m_model.scope())));
    // Whenever the model marks the selected day as an estimate, its estimates take the place of
    // its recorded changes.
    const std::vector<history::FileChange> &changes = m_model.selectedDayIsEstimate()
                                                          ? m_model.selectedDayEstimates()
                                                          : m_model.selectedDayChanges();
    // ActivityPage's empty message is passed along, so the card and the page word a day with no
    // changes alike.
    m_list->setContributors(history, contributors(changes),
                            ActivityPage::emptyMessage(m_model));
}

} // namespace tallyro::ui
