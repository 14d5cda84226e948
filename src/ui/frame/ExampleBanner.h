#pragma once

#include "ui/foundation/ThemedWidget.h"

#include <QString>

#include <optional>

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class StyledButton;

// The strip under the navigation band while example history is shown: it says the data is
// generated and, where the user's own history can be opened, offers the way to it.
class ExampleBanner final : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr int sidePadding = 32;
    static constexpr int verticalPadding = 6;

    explicit ExampleBanner(app::AppModel &model, QWidget *parent = nullptr);

    // The button's title: none without an open history, "Show your history" when locations
    // are stored (stopped ones too), "Set up Tallyro" otherwise.
    static std::optional<QString> actionTitle(const app::AppModel &model);

    StyledButton *action() const { return m_action; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    app::AppModel &m_model;
    StyledButton *m_action;
};

} // namespace tallyro::ui
