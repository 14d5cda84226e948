#pragma once

#include "ui/activity/LevelSummaryContent.h"
#include "ui/foundation/ThemedWidget.h"

#include <vector>

class QBoxLayout;

namespace tallyro::ui {

// One line of totals for what an explorer lists: the count and the labelled amounts, side by
// side while they fit, else stacked.
class LevelSummary : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr int lineSpacing = 16;
    static constexpr int stackSpacing = 4;

    explicit LevelSummary(const LevelSummaryContent &content, QWidget *parent = nullptr);

    bool isStacked() const;
    // Narrow enough for the stacked arrangement.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *m_items = nullptr;
    std::vector<QWidget *> m_parts;
};

} // namespace tallyro::ui
