#pragma once

#include "history/UsedSpaceBreakdown.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// Under a whole drive: its used space at the last check as a bar, a legend with one row per
// part, and the notes.
class SpaceBreakdownView final : public ThemedWidget
{
    Q_OBJECT
public:
    explicit SpaceBreakdownView(const history::UsedSpaceBreakdown &breakdown,
                                QWidget *parent = nullptr);
};

} // namespace tallyro::ui
