#pragma once

#include "history/HistorySnapshot.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class StyledText;

// Shown while the user's history holds no change yet: whether the first check is still
// setting the starting point or the starting point is ready.
class StartingPointNotice : public ThemedWidget
{
    Q_OBJECT

public:
    explicit StartingPointNotice(app::AppModel &model, QWidget *parent = nullptr);

    // A location still checked has its starting point.
    static bool isReady(const history::HistorySnapshot &history);
    static QString text(const history::HistorySnapshot &history);
    const QString &shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    app::AppModel &m_model;
    StyledText *m_text;
};

} // namespace tallyro::ui
