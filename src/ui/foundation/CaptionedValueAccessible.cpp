/*
 * Gives a caption label and its value label their own accessible interfaces, chosen by a factory
 * through two dynamic properties. The caption reports itself invisible, so it is skipped. The
 * value takes the caption's text as its name and offers what it shows through a read-only text
 * interface with no selection, cursor or character geometry. exposeCaptionedValue sets the
 * properties, installs the factory once and drops any interface already made, so the next query
 * goes through the factory.
 */
#include "ui/foundation/CaptionedValueAccessible.h"

#include <QLabel>

namespace tallyro::ui {

namespace {

// What a label is to the interface: a caption passed over, or a value read under one.
const char *const captionProperty = "tallyroCaption";
const char *const captionedValueProperty = "tallyroCaptionedValue";

// Returns null for any object that is not a marked label, which leaves it to Qt's other factories.
QAccessibleInterface *captionedFactory(const QString &, QObject *object)
{
    auto *label = qobject_cast<QLabel *>(object);
    if (!label)
        return nullptr;
    // The caption property is tested first, so a label marked both ways is treated as a caption.
    if (label->property(captionProperty).toBool())
        return new CaptionedValueAccessible(label, true);
    if (label->property(captionedValueProperty).toBool())
        return new CaptionedValueAccessible(label, false);
    return nullptr;
}

} // namespace

CaptionedValueAccessible::CaptionedValueAccessible(QLabel *label, bool isCaption)
    : QAccessibleWidget(label, QAccessible::StaticText), m_isCaption(isCaption)
{
}

void CaptionedValueAccessible::install()
{
    // A static initialiser runs the lambda only once, so repeated calls never register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(captionedFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void *CaptionedValueAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the value offers the text interface; the caption gets the base class's answer.
    if (type == QAccessible::TextInterface && !m_isCaption)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State CaptionedValueAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (m_isCaption)
        state.invisible = true;
    state.readOnly = true;
    return state;
}

QString CaptionedValueAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        return m_isCaption ? shown() : widget()->accessibleName();
    case QAccessible::Value:
        return m_isCaption ? QString() : shown();
    default:
        return QAccessibleWidget::text(kind);
    }
}

QString CaptionedValueAccessible::shown() const
{
    return static_cast<const QLabel *>(widget())->text();
}

QString CaptionedValueAccessible::text(int startOffset, int endOffset) const
{
    // A plain substring of what is shown: offsets 1 to 4 of "/tmp/a" give "tmp".
    return shown().mid(startOffset, endOffset - startOffset);
}

int CaptionedValueAccessible::characterCount() const
{
    return int(shown().size());
}

void CaptionedValueAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int CaptionedValueAccessible::selectionCount() const
{
    return 0;
}

int CaptionedValueAccessible::cursorPosition() const
{
    return 0;
}

QRect CaptionedValueAccessible::characterRect(int) const
{
    return {};
}

int CaptionedValueAccessible::offsetAtPoint(const QPoint &) const
{
    // -1: no point maps to a character.
    return -1;
}

QString CaptionedValueAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

void exposeCaptionedValue(QLabel &caption, QLabel &value)
{
    CaptionedValueAccessible::install();
    caption.setProperty(captionProperty, true);
    value.setProperty(captionedValueProperty, true);
    // The caption's text is copied now; a later change to the caption's text does not rename the
    // value.
    value.setAccessibleName(caption.text());
    // Qt makes a plain label's interface as soon as a label announces its text, while it is
    // being built; that one is dropped, so that the next query makes this one.
    for (QLabel *label : {&caption, &value}) {
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(label);
        // Only an interface that is not already one of these is deleted; one made by the factory
        // is kept.
        if (made && !dynamic_cast<CaptionedValueAccessible *>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

} // namespace tallyro::ui
