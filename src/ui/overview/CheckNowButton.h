#pragma once

#include "ui/foundation/StyledButton.h"

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

// Starts a check of every included location; reads "Checking…" and rests while one runs.
class CheckNowButton : public StyledButton
{
    Q_OBJECT

public:
    explicit CheckNowButton(app::AppModel &model, QWidget *parent = nullptr);

    static QString label(const app::AppModel &model);
    // Not while a check runs, nor without a location that has not been removed.
    static bool isAvailable(const app::AppModel &model);

private:
    void follow();

    app::AppModel &m_model;
};

} // namespace tallyro::ui
