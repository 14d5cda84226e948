#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// The focus ring itself: a widget as large as the ring, stacked above everything else in its
// window, that lets the pointer through and that assistive technology passes over.
class FocusRingOverlay final : public ThemedWidget
{
    Q_OBJECT

public:
    explicit FocusRingOverlay(QWidget *window);

    // Puts the ring on `area` of the window, in the colours of `control`'s window.
    void surround(const QRect &area, const QWidget &control);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_outer;
    QColor m_inner;
};

} // namespace tallyro::ui
