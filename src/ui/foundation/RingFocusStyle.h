#pragma once

#include <QProxyStyle>

namespace tallyro::ui {

// The application's style without focus marks of its own. Fusion frames a focused control in
// its highlight colour, which on our palette is barely apart from the ground, and drops the
// control's outline for it (a focused check box lost its border); the focus ring marks focus
// instead, the same way for every control.
class RingFocusStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                       QPainter *painter, const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
};

} // namespace tallyro::ui
