#pragma once

#include "ui/foundation/ThemedWidget.h"

#include <QSizeF>

class QPainter;

namespace tallyro::ui {

// A decorative isometric stack of three drives over a target, drawn on a 260 × 240 grid
// and fitted, centred, into whatever size the widget gets.
class CapacityIllustration : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr QSizeF grid{260, 240};

    explicit CapacityIllustration(QWidget *parent = nullptr);

    static void paint(QPainter &painter, const QSizeF &size, const ViewEnvironment &environment);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tallyro::ui
