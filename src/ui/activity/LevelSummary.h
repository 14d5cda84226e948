#pragma once

#include "ui/activity/LevelSummaryContent.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// One line of totals for what an explorer lists: the count and the labelled amounts.
class LevelSummary : public ThemedWidget
{
    Q_OBJECT

public:
    explicit LevelSummary(const LevelSummaryContent &content, QWidget *parent = nullptr);
};

} // namespace tallyro::ui
