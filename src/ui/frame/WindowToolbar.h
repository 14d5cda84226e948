#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

class StyledButton;

// The main window's toolbar, shown in every mode: the bar ground with one item at its
// trailing end, "Settings" with its gear, which asks for the settings window.
class WindowToolbar final : public ThemedWidget
{
    Q_OBJECT

public:
    explicit WindowToolbar(QWidget *parent = nullptr);

    StyledButton *settingsButton() const { return m_settings; }

signals:
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StyledButton *m_settings;
};

} // namespace tallyro::ui
