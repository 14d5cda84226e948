#pragma once

#include "ui/foundation/ViewEnvironment.h"

class QFocusEvent;
class QWidget;

namespace tallyro::ui {

// The keyboard focus mark of our own controls: a two-tone ring along the control's edge, ink
// outside and window ground inside, so it stands out on both grounds and on ink-filled plates
// (a selected day, the primary button) alike. A control focused by a pointer click shows no
// ring: the pointer already says where the user is.
class FocusRing
{
public:
    static constexpr double outerWidth = 2;
    static constexpr double innerWidth = 1;

    // Whether the ring shows on a control now.
    bool isShown(const QWidget &control) const;
    // Remembers how the focus came, to tell keyboard focus from a click.
    void noteFocus(QWidget &control, const QFocusEvent &event);
    // Paints the ring over what the control painted, when it shows.
    void paintOver(QWidget &control, const ViewEnvironment &environment) const;

private:
    bool m_fromPointer = false;
};

} // namespace tallyro::ui
