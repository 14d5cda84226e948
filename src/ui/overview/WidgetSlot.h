#pragma once

class QBoxLayout;
class QWidget;

namespace tallyro::ui {

// One place in a box layout whose widget is replaced whole when what it shows changes.
class WidgetSlot
{
public:
    // The slot sits at `index` of `layout`.
    WidgetSlot(QBoxLayout &layout, int index) : m_layout(layout), m_index(index) {}

    // Puts `next` in the slot. The widget it replaces may be sending the signal that led
    // here, so it is hidden now and deleted once control returns to the event loop.
    void replace(QWidget *next);
    QWidget *widget() const { return m_widget; }

private:
    QBoxLayout &m_layout;
    int m_index;
    QWidget *m_widget = nullptr;
};

} // namespace tallyro::ui
