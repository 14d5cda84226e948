#pragma once

#include "ui/foundation/BarView.h"

#include <cstdint>

namespace tallyro::ui {

// Space added and space freed side by side, on a track scaled to the largest volume shown.
class VolumeBar : public BarView
{
    Q_OBJECT

public:
    struct Widths
    {
        double added = 0;
        double freed = 0;
    };

    // A change of any size stays visible at this width.
    static constexpr double minimumWidth = 1.5;

    VolumeBar(std::int64_t added, std::int64_t freed, std::int64_t maxVolume, double height,
              QWidget *parent = nullptr);

    void setValues(std::int64_t added, std::int64_t freed, std::int64_t maxVolume);

    static Widths widths(std::int64_t added, std::int64_t freed, std::int64_t maxVolume,
                         double width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::int64_t m_added;
    std::int64_t m_freed;
    std::int64_t m_maxVolume;
};

} // namespace tallyro::ui
