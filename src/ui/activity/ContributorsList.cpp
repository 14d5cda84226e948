/*
 * Shows a replaceable body of contributor rows. Each setContributors call discards the previous
 * body and builds new rows, each a RowButton around a ContributorRowView. All rows share one bar
 * scale, and a click calls m_onSelect with that row's folder.
 */
#include "ui/activity/ContributorsList.h"

#include "ui/activity/ContributorRowContent.h"
#include "ui/activity/ContributorRowView.h"
#include "ui/activity/DeferredRemoval.h"
#include "ui/activity/RowButton.h"
#include "ui/foundation/Hairline.h"
#include "ui/foundation/StyledText.h"

#include <QVBoxLayout>

namespace tallyro::ui {

ContributorsList::ContributorsList(Select onSelect, QWidget *parent)
    : ThemedWidget(parent, AccessibleKind::group), m_onSelect(std::move(onSelect))
{
    setObjectName(u"contributors"_qs);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void ContributorsList::setContributors(const history::HistorySnapshot &history,
                                       const std::vector<history::FolderSummary> &contributors,
                                       const QString &emptyMessage)
{
    // The old buttons are forgotten first. removeLater only hides the old body and defers its
    // deletion, so a click on an old row that led here can return safely.
    m_rowButtons.clear();
    removeLater(*m_layout, m_body);
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // An empty list gets only the padded message, since the loop below then adds nothing.
    if (contributors.empty()) {
        auto *empty = new StyledText(emptyMessage, TLText::body);
        empty->setColor(ThemeColor::inkSecondary());
        column->addSpacing(12);
        column->addWidget(empty);
        column->addSpacing(12);
    }
    // The scale is computed once over the whole list, so every row's bar is measured against the
    // same largest magnitude.
    const std::int64_t scale = ContributorRowContent::maxMagnitude(contributors);
    for (const history::FolderSummary &contributor : contributors) {
        const ContributorRowContent content = ContributorRowContent::make(contributor, history);
        auto *button = new RowButton(new ContributorRowView(content, scale), content.spoken,
                                     content.hint);
        connect(button, &QAbstractButton::clicked, this,
                [this, folder = contributor.ref] { m_onSelect(folder); });
        m_rowButtons.push_back(button);
        column->addWidget(button);
        // A hairline goes under each row; none goes above the first.
        column->addWidget(new Hairline);
    }
    m_layout->addWidget(m_body);
    // The new body gets this widget's environment at once, as in ChangeExplorer::rebuild.
    shareEnvironment(*this, m_body);
}

} // namespace tallyro::ui
