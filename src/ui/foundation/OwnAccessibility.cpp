#include "ui/foundation/OwnAccessibility.h"

#include "ui/foundation/ButtonAccessible.h"
#include "ui/foundation/CaptionedValueAccessible.h"
#include "ui/foundation/PickerAccessible.h"
#include "ui/foundation/ScrollAreaAccessible.h"
#include "ui/foundation/ThemedAccessible.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace tallyro::ui {

namespace {

const char *const choiceProperty = "tallyroChoice";

QAccessibleInterface *pickerFactory(const QString &, QObject *object)
{
    auto *picker = qobject_cast<QComboBox *>(object);
    if (!picker || picker->isEditable())
        return nullptr;
    return new PickerAccessible(picker);
}

QAccessibleInterface *buttonFactory(const QString &, QObject *object)
{
    // Tool buttons and buttons with menus keep Qt's own interfaces, which open the menus.
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (!button || qobject_cast<QToolButton *>(button))
        return nullptr;
    if (auto *push = qobject_cast<QPushButton *>(button); push && push->menu())
        return nullptr;
    return new ButtonAccessible(button);
}

// Takes the scroll areas Qt would give its own scroll-area interface, by the class name Qt gives
// it for; text edits and item views, which are scroll areas too, keep their own interfaces.
QAccessibleInterface *scrollAreaFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String(QAbstractScrollArea::staticMetaObject.className())
        && className != QLatin1String(QScrollArea::staticMetaObject.className()))
        return nullptr;
    auto *area = qobject_cast<QAbstractScrollArea *>(object);
    return area ? new ScrollAreaAccessible(area) : nullptr;
}

// Takes the plain frames Qt would read as a border: its AT-SPI bridge tells a border as a frame,
// the role of a top-level window, and screen readers say nothing of the focus on a control
// inside a frame that isn't the active window. A frame only boxes the controls it holds.
QAccessibleInterface *boxFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String(QFrame::staticMetaObject.className()))
        return nullptr;
    auto *box = qobject_cast<QFrame *>(object);
    return box ? new QAccessibleWidget(box, QAccessible::Grouping) : nullptr;
}

} // namespace

void installOwnAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(buttonFactory);
        QAccessible::installFactory(pickerFactory);
        QAccessible::installFactory(scrollAreaFactory);
        QAccessible::installFactory(boxFactory);
        return true;
    }();
    Q_UNUSED(installed);
    ThemedAccessible::install();
    CaptionedValueAccessible::install();
}

void exposeAsChoice(QAbstractButton &button)
{
    installOwnAccessibility();
    button.setProperty(choiceProperty, true);
}

bool isExposedAsChoice(const QAbstractButton &button)
{
    return button.property(choiceProperty).toBool();
}

} // namespace tallyro::ui
