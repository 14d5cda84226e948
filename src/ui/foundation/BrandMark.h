#pragma once

#include "ui/foundation/ThemedWidget.h"

class QPainter;

namespace tallyro::ui {

// The logo mark: an ink glyph and a brand-red bar, designed on a 40 × 40 grid.
class BrandMark : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr double gridSide = 40;
    // The glyph alone also serves as the menu bar item's symbol.
    static const char *const glyphPath;
    static const char *const barPath;

    explicit BrandMark(double size, QWidget *parent = nullptr);

    // Draws the mark fitted into `square`.
    static void paint(QPainter &painter, const QRectF &square, const ViewEnvironment &environment);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_size;
};

} // namespace tallyro::ui
