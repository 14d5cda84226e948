/*
 * Remembers which control of a named row has its window's keyboard, so the focus can go back to it
 * after the rows are rebuilt. within() records the control's name, its parent row's name and its
 * index among same-named controls in the view. restoreIn() looks the row and control up by name,
 * and falls back to that index.
 */
#include "ui/locations/RowFocus.h"

#include "ui/foundation/ControlIdentity.h"

#include <QWidget>

#include <algorithm>

namespace tallyro::ui {

RowFocus::RowFocus(QString row, QString control, qsizetype place)
    : m_row(std::move(row)), m_control(std::move(control)), m_place(place)
{
}

std::optional<RowFocus> RowFocus::within(const QWidget &view)
{
    const QWidget *control = view.window()->focusWidget();
    const QWidget *row = control ? control->parentWidget() : nullptr;
    // A control with no name, or one whose direct parent has no name, is not recorded.
    if (!row || !view.isAncestorOf(control) || row->objectName().isEmpty()
        || control->objectName().isEmpty())
        return std::nullopt;
    // Rows hold their controls as direct children, in the order the rows show.
    const QList<QWidget *> same = view.findChildren<QWidget *>(control->objectName());
    return RowFocus(row->objectName(), control->objectName(),
                    std::ranges::find(same, control) - same.begin());
}

void RowFocus::restoreIn(const QWidget &view) const
{
    const auto *row = view.findChild<QWidget *>(m_row);
    auto *control = row ? row->findChild<QWidget *>(m_control) : nullptr;
    if (!control) {
        const QList<QWidget *> same = view.findChildren<QWidget *>(m_control);
        if (!same.isEmpty())
            control = same.at(std::min(m_place, same.size() - 1));
    }
    if (control && canTakeFocus(*control))
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace tallyro::ui
