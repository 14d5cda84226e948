#include "ui/foundation/RingFocusStyle.h"

#include <QStyleOption>

namespace tallyro::ui {

namespace {

// Lets the base style draw a control as if unfocused, and gives the option back as it came.
// Options are the caller's own objects handed in as const; the state is restored on return.
class DrawnUnfocused
{
public:
    explicit DrawnUnfocused(const QStyleOption *option)
        : m_option(const_cast<QStyleOption *>(option)), m_state(option ? option->state
                                                                      : QStyle::State_None)
    {
        if (m_option)
            m_option->state &= ~QStyle::State_HasFocus;
    }
    ~DrawnUnfocused()
    {
        if (m_option)
            m_option->state = m_state;
    }
    DrawnUnfocused(const DrawnUnfocused &) = delete;
    DrawnUnfocused &operator=(const DrawnUnfocused &) = delete;

private:
    QStyleOption *m_option;
    QStyle::State m_state;
};

} // namespace

void RingFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    if (element == PE_FrameFocusRect)
        return;
    const DrawnUnfocused unfocused(option);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void RingFocusStyle::drawControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    const DrawnUnfocused unfocused(option);
    QProxyStyle::drawControl(element, option, painter, widget);
}

void RingFocusStyle::drawComplexControl(ComplexControl control,
                                        const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const
{
    const DrawnUnfocused unfocused(option);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace tallyro::ui
