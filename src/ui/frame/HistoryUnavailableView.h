#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

// The whole window when the history could not be opened: why, that nothing was lost, and the
// ways on: the history folder in the file manager, or the example history.
class HistoryUnavailableView final : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr int padding = 40;
    static constexpr int maximumColumnWidth = 640;

    HistoryUnavailableView(app::AppModel &model, const QString &message,
                           QWidget *parent = nullptr);
};

} // namespace tallyro::ui
