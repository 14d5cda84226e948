#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

// "Take a look around": offers the example history to a first-run page.
class ExampleDataSection final : public ThemedWidget
{
    Q_OBJECT
public:
    explicit ExampleDataSection(app::AppModel &model, QWidget *parent = nullptr);
};

} // namespace tallyro::ui
