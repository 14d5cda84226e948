#pragma once

#include "app/ExplorerState.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class ChangeExplorer;
class StyledButton;
class UnderlineSegments;

// The first five rows of the selected day's changes, by folder or as files. Its explorer
// state is its own, apart from the activity page's; folders and "View all activity" open
// the activity page.
class RecentActivityCard : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr std::int64_t rowLimit = 5;

    explicit RecentActivityCard(app::AppModel &model, QWidget *parent = nullptr);

    const app::ExplorerState &recent() const { return m_recent; }
    ChangeExplorer *explorer() const { return m_explorer; }
    UnderlineSegments *grouping() const { return m_grouping; }
    StyledButton *viewAll() const { return m_viewAll; }
    // Opens the activity page on the selected day, grouped as this card is.
    void showAllActivity();

private:
    void showDay();
    void setRecent(const app::ExplorerState &state);

    app::AppModel &m_model;
    app::ExplorerState m_recent;
    UnderlineSegments *m_grouping;
    StyledButton *m_viewAll;
    ChangeExplorer *m_explorer;
};

} // namespace tallyro::ui
