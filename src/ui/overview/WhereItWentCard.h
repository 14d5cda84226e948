#pragma once

#include "history/DayState.h"
#include "history/FileChange.h"
#include "history/FolderSummary.h"
#include "history/LocalDay.h"
#include "ui/foundation/ThemedWidget.h"

#include <vector>

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class ContributorsList;
class StyledText;

// The folders that changed most on the selected day (or in its estimate), two levels below
// their location; choosing one opens the activity page inside it.
class WhereItWentCard : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr std::size_t folderDepth = 2;
    static constexpr std::size_t folderLimit = 6;

    explicit WhereItWentCard(app::AppModel &model, QWidget *parent = nullptr);

    static QString subtitle(history::LocalDay day, history::LocalDay today,
                            const history::DayState &state);
    static std::vector<history::FolderSummary>
    contributors(const std::vector<history::FileChange> &changes);
    ContributorsList *list() const { return m_list; }
    const QString &shownSubtitle() const;

private:
    void showDay();

    app::AppModel &m_model;
    StyledText *m_subtitle;
    ContributorsList *m_list;
};

} // namespace tallyro::ui
