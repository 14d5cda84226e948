#pragma once

#include "ui/foundation/ThemedWidget.h"
#include "ui/history/EstimateLaneModel.h"

namespace tallyro::ui {

class EstimateLaneChart;
class ParagraphText;

// History estimated from file dates for the days before checking began, in a dashed frame
// apart from the measured figures, which it never adds to.
class EstimateLane : public ThemedWidget
{
    Q_OBJECT

public:
    explicit EstimateLane(EstimateLaneModel model, QWidget *parent = nullptr);

    void setModel(EstimateLaneModel model);
    EstimateLaneChart *chart() const { return m_chart; }
    QString sentence() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ParagraphText *m_sentence;
    EstimateLaneChart *m_chart;
};

} // namespace tallyro::ui
