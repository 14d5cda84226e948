#pragma once

#include "ui/foundation/Panel.h"

class QVBoxLayout;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class ContributorsList;
struct DailyStatementContent;

// What happened on the selected day in the current scope: the figures of a day with a check,
// the estimate of a day before tracking, or why there is nothing to state; then the folders
// that changed most, each opening the Activity page on that folder.
class DailyStatement : public Panel
{
    Q_OBJECT

public:
    // Beside the calendar the panel fills the height it is given and its folder list scrolls
    // inside it; under the calendar it takes its natural height.
    DailyStatement(app::AppModel &model, bool fillsHeight, QWidget *parent = nullptr);

    // Shows the model's selected day as it stands.
    void refresh();
    ContributorsList *contributors() const { return m_contributors; }

protected:
    void environmentChanged() override;

private:
    QWidget *makeBody();
    void addRecorded(QVBoxLayout *column, const DailyStatementContent &content);
    void addEstimated(QVBoxLayout *column, const DailyStatementContent &content);
    void addFolders(QVBoxLayout *column);

    app::AppModel &m_model;
    bool m_fillsHeight;
    QWidget *m_body = nullptr;
    ContributorsList *m_contributors = nullptr;
};

} // namespace tallyro::ui
