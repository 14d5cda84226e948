#pragma once

#include "ui/foundation/ThemedWidget.h"
#include "ui/history/EstimateLaneModel.h"

namespace tallyro::ui {

// The estimate lane's bars: the bytes estimated from file dates on each day that has an
// estimate, on the same days and ticks as the daily bars above.
class EstimateLaneChart : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr int chartHeight = 120;

    explicit EstimateLaneChart(EstimateLaneModel model, QWidget *parent = nullptr);

    const EstimateLaneModel &model() const { return m_model; }
    void setModel(EstimateLaneModel model);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EstimateLaneModel m_model;
};

} // namespace tallyro::ui
