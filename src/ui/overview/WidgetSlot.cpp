/*
 * Swaps the widget at one fixed index of a box layout: the old widget is removed, and the new one
 * is inserted at the same index.
 */
#include "ui/overview/WidgetSlot.h"

#include <QBoxLayout>
#include <QWidget>

namespace tallyro::ui {

void WidgetSlot::replace(QWidget *next)
{
    if (m_widget) {
        // Removing it first frees the index before the new widget goes in.
        m_layout.removeWidget(m_widget);
        m_widget->hide();
        m_widget->deleteLater();
    }
    m_widget = next;
    m_layout.insertWidget(m_index, next);
}

} // namespace tallyro::ui
