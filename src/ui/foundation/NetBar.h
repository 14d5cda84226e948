#pragma once

#include "ui/foundation/BarView.h"
#include "ui/foundation/ThemeColor.h"

#include <cstdint>

namespace tallyro::ui {

// The net change of a period as one bar from the left edge, scaled to the largest magnitude
// shown: growth red, reduction green, nothing for no change.
class NetBar : public BarView
{
    Q_OBJECT

public:
    // A net change of any size stays visible at this width.
    static constexpr double minimumWidth = 2;

    NetBar(std::int64_t net, std::int64_t maxMagnitude, double height, QWidget *parent = nullptr);

    void setValues(std::int64_t net, std::int64_t maxMagnitude);

    static double barWidth(std::int64_t net, std::int64_t maxMagnitude, double width);
    static ThemeColor barColor(std::int64_t net);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::int64_t m_net;
    std::int64_t m_maxMagnitude;
};

} // namespace tallyro::ui
