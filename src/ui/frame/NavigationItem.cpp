/*
 * Draws one destination of the navigation strip as a checkable button whose checked state marks
 * the page shown. Clicking never toggles it, because nextCheckState is empty; the strip sets it
 * from the model. The label font, tracked and scaled by the environment's text scale, feeds both
 * the size hint and the painting, so measured and drawn capitals match. Hover is tracked here and
 * repaints on entry and exit.
 */
#include "ui/frame/NavigationItem.h"

#include "ui/foundation/OwnAccessibility.h"
#include "ui/foundation/TLText.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/frame/DestinationTitle.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace tallyro::ui {

NavigationItem::NavigationItem(app::Destination destination, QWidget *parent)
    : Themed<QAbstractButton>(parent), m_destination(destination)
{
    const QString title = destinationTitle(destination);
    setObjectName(QStringLiteral("navigation.") + app::storedWord(destination));
    setText(title);
    setAccessibleName(title);
    // The tooltip pairs the title with its shortcut text.
    setToolTip(tr("%1 (%2)").arg(title, destinationShortcutText(destination)));
    // Checked marks the page shown, for assistive technology too; only the model changes it.
    setCheckable(true);
    exposeAsChoice(*this);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont NavigationItem::labelFont() const
{
    QFont font = textFont(TLText::nav, environment().textScale);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterTracking);
    return font;
}

QSize NavigationItem::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    // Measured in capitals with the current locale's rules, as it is drawn, so the hint fits the
    // painted text.
    const double textWidth = metrics.horizontalAdvance(QLocale().toUpper(text()));
    // Rounded up so a fractional advance never clips the last letter; for example, 57.3 becomes
    // 58, plus 24 of padding, for a width of 82.
    return {int(std::ceil(textWidth)) + 2 * sidePadding,
            std::max(minimumHeight, int(std::ceil(metrics.height())))};
}

void NavigationItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ViewEnvironment &theme = environment();
    // Selected pages get the full hover fill; a hovered page that is not selected gets it at half
    // strength.
    if (isSelected())
        painter.fillRect(rect(), ThemeColor::surfaceHover().resolve(theme));
    else if (m_hovering)
        painter.fillRect(rect(), ThemeColor::surfaceHover().resolve(theme, 0.5));
    const bool strong = isSelected() || m_hovering;
    painter.setPen((strong ? ThemeColor::ink() : ThemeColor::inkSecondary()).resolve(theme));
    painter.setFont(labelFont());
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawText(rect(), Qt::AlignCenter, QLocale().toUpper(text()));
    if (isSelected()) {
        // Drawn after the text along the bottom edge, full width and selectionMarkHeight tall.
        painter.fillRect(QRect(0, height() - selectionMarkHeight, width(), selectionMarkHeight),
                         ThemeColor::ink().resolve(theme));
    }
}

void NavigationItem::enterEvent(QEnterEvent *event)
{
    m_hovering = true;
    update();
    Themed<QAbstractButton>::enterEvent(event);
}

void NavigationItem::leaveEvent(QEvent *event)
{
    m_hovering = false;
    update();
    Themed<QAbstractButton>::leaveEvent(event);
}

} // namespace tallyro::ui
