#pragma once

#include "ui/foundation/ViewEnvironment.h"

class QWidget;

namespace tallyro::ui {

// A view that draws from a ViewEnvironment. Windows set the environment once on their root
// with applyEnvironment(); it reaches every themed view below.
class ThemedView
{
public:
    virtual ~ThemedView() = default;

    const ViewEnvironment &environment() const { return m_environment; }
    void setEnvironment(const ViewEnvironment &environment);

protected:
    // Called after the environment changed: re-measure and repaint.
    virtual void environmentChanged() = 0;

private:
    ViewEnvironment m_environment;
};

// Sets the environment of `root` (when it is a themed view) and of every themed view below it.
void applyEnvironment(QWidget *root, const ViewEnvironment &environment);

} // namespace tallyro::ui
