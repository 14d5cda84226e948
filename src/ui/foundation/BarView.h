#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// A horizontal bar of a fixed height that takes whatever width it is offered. Bars are
// decorative: the text beside them carries the meaning.
class BarView : public ThemedWidget
{
    Q_OBJECT

public:
    explicit BarView(double height, QWidget *parent = nullptr);

    double barHeight() const { return m_height; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The band the segments fill: the full width, the bar's height, centred vertically.
    QRectF band() const;

private:
    double m_height;
};

} // namespace tallyro::ui
