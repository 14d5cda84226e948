#pragma once

#include "history/HistorySnapshot.h"
#include "history/LocationScope.h"
#include "ui/foundation/ThemedWidget.h"
#include "ui/overview/WidgetSlot.h"

#include <cstdint>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

// The drives that hold the scope's locations, each with its available space, and the size of
// the included files when the scope holds folders only. Shows the model's latest snapshot
// whatever day is selected; a block's surface without a button.
class CapacityBlock : public ThemedWidget
{
    Q_OBJECT

public:
    struct Content {
        bool showsIncludedFiles = false;
        // The tracked size of the scope's locations still checked, as the status bar counts
        // them: a stopped location's last size is no longer included.
        std::int64_t includedBytes = 0;
        std::vector<history::VolumeReading> volumes;
        // The one drive's available space in the larger figure style.
        bool prominent = false;
    };

    static constexpr int illustrationWidth = 92;

    CapacityBlock(app::AppModel &model, history::LocationScope scope, bool showIllustration,
                  QWidget *parent = nullptr);

    static Content content(const history::HistorySnapshot &history,
                           const history::LocationScope &scope);
    bool showsIllustration() const { return m_showIllustration; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showHistory();

    app::AppModel &m_model;
    history::LocationScope m_scope;
    bool m_showIllustration;
    QVBoxLayout *m_column = nullptr;
    std::optional<WidgetSlot> m_figures;
};

} // namespace tallyro::ui
