#pragma once

#include "history/FolderSummary.h"
#include "history/HistorySnapshot.h"
#include "ui/foundation/ThemedWidget.h"

#include <functional>
#include <vector>

class QVBoxLayout;

namespace tallyro::ui {

class RowButton;

// The folders behind a change of storage, in the given order: name, place, net change and a
// bar on one scale shared by the whole list. Clicking a row hands its folder to the caller.
class ContributorsList : public ThemedWidget
{
    Q_OBJECT

public:
    using Select = std::function<void(const history::FolderRef &)>;

    ContributorsList(Select onSelect, QWidget *parent = nullptr);

    void setContributors(const history::HistorySnapshot &history,
                         const std::vector<history::FolderSummary> &contributors,
                         const QString &emptyMessage);

    const std::vector<RowButton *> &rowButtons() const { return m_rowButtons; }

private:
    Select m_onSelect;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
    std::vector<RowButton *> m_rowButtons;
};

} // namespace tallyro::ui
