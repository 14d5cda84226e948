#pragma once

#include "ui/foundation/ViewEnvironment.h"

class QWidget;

namespace tallyro::ui {

// A view that draws from a ViewEnvironment. Windows set the environment on their root with
// applyEnvironment(); it reaches every themed view below, and a themed view added later takes
// it from its nearest ancestor when it is first polished or shown.
class ThemedView
{
public:
    ThemedView();
    virtual ~ThemedView() = default;

    const ViewEnvironment &environment() const { return m_environment; }
    void setEnvironment(const ViewEnvironment &environment);
    // Whether an environment was set or inherited, rather than the default assumed.
    bool hasEnvironment() const { return m_hasEnvironment; }

protected:
    // Called after the environment changed: re-measure and repaint.
    virtual void environmentChanged() = 0;
    // Takes the environment of the nearest ancestor that has one, unless this view already
    // has its own. Subclasses call it when they are polished.
    void inheritEnvironment(const QWidget &self);

private:
    ViewEnvironment m_environment;
    bool m_hasEnvironment = false;
};

// Sets the environment of `root` and of every themed view below it, and keeps it on `root`
// for views added later.
void applyEnvironment(QWidget *root, const ViewEnvironment &environment);
// Gives `root` and the views below it the environment of `owner` once the owner has one.
// Before that they are left to take their window's when first shown: a default set on them
// now would stay when the owner later joins a window of another text size.
void shareEnvironment(const ThemedView &owner, QWidget *root);

} // namespace tallyro::ui
