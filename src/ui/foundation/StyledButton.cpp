#include "ui/foundation/StyledButton.h"

#include "ui/foundation/CutCornerShape.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallyro::ui {

namespace {

// The keys that press a button; any other goes on as it would on any button (arrows to the
// page around it, say).
bool pressesButton(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace

StyledButton::StyledButton(std::unique_ptr<ButtonStyle> style, const QString &text,
                           QWidget *parent)
    : Themed<QAbstractButton>(parent), m_style(std::move(style))
{
    setText(text);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StyledButton::setContent(QWidget *content)
{
    delete layout();
    m_content = content;
    auto *contentLayout = new QHBoxLayout(this);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(content);
    // Clicks anywhere on the row belong to the button.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StyledButton::setResting(bool resting)
{
    if (resting == m_resting)
        return;
    m_resting = resting;
    const bool wasEnabled = isEnabled();
    if (resting)
        followRest();
    else
        setEnabled(true);
    // Qt tells assistive technology of a change of enabled; a rest that keeps the focus
    // changes none, so it is told here.
    if (isEnabled() == wasEnabled) {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

bool StyledButton::isResting() const
{
    return m_resting;
}

ButtonState StyledButton::state() const
{
    return {isDown(), m_hovering, isEnabled() && !m_resting};
}

ButtonAppearance StyledButton::appearance() const
{
    return m_style->appearance(state(), environment());
}

QSize StyledButton::sizeHint() const
{
    if (m_content)
        return layout()->sizeHint();
    const ButtonAppearance look = appearance();
    const QFontMetricsF metrics(labelFont(look));
    const QSizeF label(metrics.horizontalAdvance(text()), metrics.height());
    const QSizeF padded = label.grownBy(look.padding);
    return QSize(int(std::ceil(padded.width())), int(std::ceil(padded.height())));
}

QSize StyledButton::minimumSizeHint() const
{
    return sizeHint();
}

void StyledButton::paintEvent(QPaintEvent *)
{
    const ButtonAppearance look = appearance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(look.opacity);
    if (look.plate != ButtonPlate::none)
        painter.fillPath(platePath(), look.plateFill);
    if (look.border) {
        // Inset by half the line so the whole line stays inside the widget.
        const QRectF edge = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(*look.border, 1));
        painter.setBrush(Qt::NoBrush);
        if (look.plate == ButtonPlate::rectangle)
            painter.drawRect(edge);
        else
            painter.drawPath(CutCornerShape{actionPlateCut}.pathIn(edge));
    }
    if (m_content)
        return;
    painter.setFont(labelFont(look));
    painter.setPen(look.labelColor.value_or(palette().color(QPalette::ButtonText)));
    painter.drawText(QRectF(rect()).marginsRemoved(look.padding), Qt::AlignCenter, text());
}

void StyledButton::enterEvent(QEnterEvent *event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void StyledButton::leaveEvent(QEvent *event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void StyledButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    // Once the focus has settled elsewhere: disabled while Qt still hands it on, the button
    // would look taken from the person, and FocusKeeper would bring the keyboard back to it.
    QMetaObject::invokeMethod(this, &StyledButton::followRest, Qt::QueuedConnection);
}

void StyledButton::keyPressEvent(QKeyEvent *event)
{
    if (m_resting && pressesButton(*event))
        event->accept();
    else
        QAbstractButton::keyPressEvent(event);
}

void StyledButton::keyReleaseEvent(QKeyEvent *event)
{
    if (m_resting && pressesButton(*event))
        event->accept();
    else
        QAbstractButton::keyReleaseEvent(event);
}

bool StyledButton::hitButton(const QPoint &position) const
{
    if (m_resting)
        return false;
    return platePath().contains(QPointF(position) + QPointF(0.5, 0.5));
}

QPainterPath StyledButton::platePath() const
{
    if (appearance().plate == ButtonPlate::cutCorner)
        return CutCornerShape{actionPlateCut}.pathIn(rect());
    QPainterPath path;
    path.addRect(rect());
    return path;
}

// Still the focus of its window while another window is in front, as while a dialog is open.
bool StyledButton::holdsKeyboard() const
{
    return window()->focusWidget() == this;
}

void StyledButton::followRest()
{
    if (m_resting && !holdsKeyboard())
        setEnabled(false);
}

QFont StyledButton::labelFont(const ButtonAppearance &appearance) const
{
    return appearance.font.value_or(font());
}

} // namespace tallyro::ui
