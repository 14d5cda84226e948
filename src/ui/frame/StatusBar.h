#pragma once

#include "ui/foundation/ThemedWidget.h"
#include "ui/frame/StatusLine.h"

class QProgressBar;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class DiamondDot;
class OneLineText;
class StyledButton;
class StyledText;

// The line along the bottom of the main window: a running check with "Stop", or when the
// locations were last checked, how many are included and the first notice; at the right the
// schedule or the example mark. Follows the model.
class StatusBar final : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr int sidePadding = 32;
    static constexpr int verticalPadding = 7;

    explicit StatusBar(app::AppModel &model, QWidget *parent = nullptr);

    const StatusLine &line() const { return m_line; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    StyledText *separator();

    app::AppModel &m_model;
    StatusLine m_line;
    QWidget *m_running;
    QProgressBar *m_progress;
    OneLineText *m_runningText;
    StyledButton *m_stop;
    QWidget *m_idle;
    OneLineText *m_lastChecked;
    OneLineText *m_included;
    StyledText *m_noticeSeparator;
    OneLineText *m_notice;
    DiamondDot *m_exampleDot;
    StyledText *m_trailing;
};

} // namespace tallyro::ui
