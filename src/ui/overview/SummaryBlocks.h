#pragma once

#include "history/DirectionFilter.h"
#include "history/DayState.h"
#include "history/LocalDay.h"
#include "history/LocationScope.h"
#include "ui/foundation/ThemedWidget.h"
#include "ui/frame/WidthClass.h"
#include "ui/overview/WidgetSlot.h"

#include <functional>
#include <map>
#include <vector>

class QVBoxLayout;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

// The first row of figures of the overview: net change, space added, space freed and
// storage capacity, arranged in one to three rows for the width class.
class SummaryBlocks : public ThemedWidget
{
    Q_OBJECT

public:
    enum class Block { netChange, spaceAdded, spaceFreed, capacity };

    // One row of blocks and the ratios that share its width.
    struct Row {
        std::vector<Block> blocks;
        std::vector<double> ratios;
        bool operator==(const Row &) const = default;
    };

    struct Arrangement {
        std::vector<Row> rows;
        bool showIllustration = true;
        bool operator==(const Arrangement &) const = default;
    };

    struct Inputs {
        history::LocalDay day;
        history::DayState state;
        history::LocationScope scope;
        WidthClass widthClass = WidthClass::wide;
    };

    using ViewChanges = std::function<void(history::DirectionFilter)>;

    SummaryBlocks(app::AppModel &model, ViewChanges onViewChanges, double spacing,
                  QWidget *parent = nullptr);

    static Arrangement arrangement(WidthClass widthClass);

    void setInputs(Inputs inputs);
    // The block shown, or none before the first inputs.
    QWidget *block(Block block) const;

private:
    QWidget *makeBlock(Block block, bool showIllustration);

    app::AppModel &m_model;
    ViewChanges m_onViewChanges;
    double m_spacing;
    Inputs m_inputs;
    QVBoxLayout *m_layout;
    WidgetSlot m_body;
    std::map<Block, QWidget *> m_blocks;
};

} // namespace tallyro::ui
