#pragma once

#include "ui/foundation/ThemedView.h"

#include <QEvent>
#include <QFocusEvent>

namespace tallyro::ui {

// A Qt widget class made into a themed view: when first polished or shown it takes the
// environment of its nearest ancestor, and a change of environment re-measures and repaints it.
// While it has keyboard focus it shows the focus ring.
template <typename Widget>
class Themed : public Widget, public ThemedView
{
public:
    using Widget::Widget;

protected:
    void environmentChanged() override
    {
        this->updateGeometry();
        this->update();
    }

    bool event(QEvent *event) override
    {
        // A view polished before it had a parent (a combo box measuring its items) takes the
        // environment when it is first shown instead.
        if (event->type() == QEvent::Polish || event->type() == QEvent::Show)
            inheritEnvironment(*this);
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            m_focusRing.noteFocus(*this, *static_cast<QFocusEvent *>(event));
        const bool handled = Widget::event(event);
        // Over whatever the view painted, within the same paint event.
        if (event->type() == QEvent::Paint && drawsFocusRing())
            m_focusRing.paintOver(*this, environment());
        return handled;
    }
};

} // namespace tallyro::ui
