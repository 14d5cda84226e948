#pragma once

#include "ui/foundation/ThemedView.h"

#include <QEvent>

namespace tallyro::ui {

// A Qt widget class made into a themed view: when first polished or shown it takes the
// environment of its nearest ancestor, and a change of environment re-measures and repaints it.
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
        return Widget::event(event);
    }
};

} // namespace tallyro::ui
