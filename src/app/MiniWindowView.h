#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {
class SignedBytes;
class StyledText;
}

namespace tallyro::app {

class AppModel;
class PinToggle;

// The mini window's content: today's net, added and freed bytes, the check status and a link
// to the main window. Redraws whenever the model state it shows changes.
class MiniWindowView final : public ui::ThemedWidget {
    Q_OBJECT
public:
    static constexpr int width = 300;
    static constexpr int height = 176;

    explicit MiniWindowView(AppModel &model, QWidget *parent = nullptr);

    // Re-reads the model.
    void refresh();

signals:
    // The pin changed the keep-on-top setting, or something else did.
    void keepsOnTopChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Column;
    QWidget *makeColumn(const QString &title, Column &column);
    void openMainWindow();

    AppModel &m_model;
    PinToggle *m_pin = nullptr;
    QWidget *m_totals = nullptr;
    QWidget *m_empty = nullptr;
    ui::SignedBytes *m_net = nullptr;
    ui::StyledText *m_emptyCaption = nullptr;
    ui::StyledText *m_status = nullptr;
    struct Column {
        QWidget *box = nullptr;
        ui::StyledText *title = nullptr;
        ui::StyledText *amount = nullptr;
    };
    Column m_added;
    Column m_freed;
};

} // namespace tallyro::app
