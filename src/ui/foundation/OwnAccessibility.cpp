#include "ui/foundation/OwnAccessibility.h"

#include "ui/foundation/ButtonAccessible.h"
#include "ui/foundation/CaptionedValueAccessible.h"
#include "ui/foundation/PickerAccessible.h"
#include "ui/foundation/ScrollAreaAccessible.h"
#include "ui/foundation/ThemedAccessible.h"

#include <QComboBox>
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

} // namespace

void installOwnAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(buttonFactory);
        QAccessible::installFactory(pickerFactory);
        QAccessible::installFactory(scrollAreaFactory);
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
