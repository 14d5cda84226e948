#pragma once

#include "ui/foundation/ThemeColor.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// A small filled square turned by 45 degrees, used as a legend or series marker.
class DiamondDot : public ThemedWidget
{
    Q_OBJECT

public:
    DiamondDot(ThemeColor color, double size, QWidget *parent = nullptr);

    // Side of the frame: room for the turned corners.
    static double frameSide(double size);
    // The diamond of a square of side `size`, turned about the centre of `frame`.
    static QPainterPath diamond(const QRectF &frame, double size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ThemeColor m_color;
    double m_size;
};

} // namespace tallyro::ui
