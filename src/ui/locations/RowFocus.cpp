#include "ui/locations/RowFocus.h"

#include "ui/foundation/ControlIdentity.h"

#include <QWidget>

namespace tallyro::ui {

RowFocus::RowFocus(QString row, QString control)
    : m_row(std::move(row)), m_control(std::move(control))
{
}

std::optional<RowFocus> RowFocus::within(const QWidget &view)
{
    const QWidget *control = view.window()->focusWidget();
    const QWidget *row = control ? control->parentWidget() : nullptr;
    if (!row || !view.isAncestorOf(control) || row->objectName().isEmpty()
        || control->objectName().isEmpty())
        return std::nullopt;
    return RowFocus(row->objectName(), control->objectName());
}

void RowFocus::restoreIn(const QWidget &view) const
{
    const auto *row = view.findChild<QWidget *>(m_row);
    auto *control = row ? row->findChild<QWidget *>(m_control) : nullptr;
    if (control && canTakeFocus(*control))
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace tallyro::ui
