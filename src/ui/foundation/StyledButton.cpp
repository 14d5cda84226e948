#include "ui/foundation/StyledButton.h"

#include "ui/foundation/CutCornerShape.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallyro::ui {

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

ButtonState StyledButton::state() const
{
    return {isDown(), m_hovering, isEnabled()};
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

bool StyledButton::hitButton(const QPoint &position) const
{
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

QFont StyledButton::labelFont(const ButtonAppearance &appearance) const
{
    return appearance.font.value_or(font());
}

} // namespace tallyro::ui
