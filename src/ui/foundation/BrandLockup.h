#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// The mark beside the two-colour wordmark "TALLYRO": how the product names itself in a
// window. Assistive technology sees one image named "Tallyro".
class BrandLockup : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr double spacing = 8;

    explicit BrandLockup(QWidget *parent = nullptr);

    static double markSide(double scale) { return 22 * scale; }
    static QFont wordmarkFont(double scale);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tallyro::ui
