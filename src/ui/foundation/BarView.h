#pragma once

#include "ui/foundation/ThemedWidget.h"

#include <QColor>

#include <initializer_list>

class QPainter;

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
    // One stretch of the bar, drawn after an optional gap.
    struct Segment
    {
        double width = 0;
        QColor color;
        double gapBefore = 0;
    };

    // The band the segments fill: the full width, the bar's height, centred vertically.
    QRectF band() const;
    // Fills the segments end to end across the band, from its left edge.
    void fillSegments(QPainter &painter, std::initializer_list<Segment> segments) const;

private:
    double m_height;
};

} // namespace tallyro::ui
