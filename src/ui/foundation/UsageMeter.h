#pragma once

#include "ui/foundation/BarView.h"

#include <cstdint>

namespace tallyro::ui {

// How full a drive is: used space, then the purgeable part of it, then after a small gap
// the free space.
class UsageMeter : public BarView
{
    Q_OBJECT

public:
    struct Widths
    {
        double used = 0;
        double purgeable = 0;
        double free = 0;
    };

    static constexpr double gap = 2;

    UsageMeter(std::int64_t used, std::int64_t total, std::int64_t purgeable, double height,
               QWidget *parent = nullptr);

    void setValues(std::int64_t used, std::int64_t total, std::int64_t purgeable);

    static Widths widths(std::int64_t used, std::int64_t total, std::int64_t purgeable,
                         double width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::int64_t m_used;
    std::int64_t m_total;
    std::int64_t m_purgeable;
};

} // namespace tallyro::ui
