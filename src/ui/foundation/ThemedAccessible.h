#pragma once

#include <QAccessibleWidget>

namespace tallyro::ui {

class ThemedWidget;

// How assistive technology sees a themed widget: its role by its AccessibleKind, and
// decorative widgets marked invisible so that screen readers pass over them.
class ThemedAccessible : public QAccessibleWidget
{
public:
    explicit ThemedAccessible(ThemedWidget *widget);

    // Registers the interface with Qt's accessibility once per process.
    static void install();

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;

private:
    bool isDecorative() const;
};

} // namespace tallyro::ui
