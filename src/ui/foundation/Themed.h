#pragma once

#include "ui/foundation/ThemedView.h"

#include <QEvent>

namespace tallyro::ui {

// A Qt widget class made into a themed view: when first polished it takes the environment of
// its nearest ancestor, and a change of environment re-measures and repaints it.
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
        if (event->type() == QEvent::Polish)
            inheritEnvironment(*this);
        return Widget::event(event);
    }
};

} // namespace tallyro::ui
