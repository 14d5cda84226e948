/*
 * Paints a borderless button as one system symbol in secondary ink. Its square size and symbol
 * size scale with the environment's text scale, and its opacity shows whether it is enabled and
 * pressed.
 */
#include "ui/locations/SymbolButton.h"

#include "ui/foundation/SystemSymbol.h"

#include <QPainter>

#include <cmath>

namespace tallyro::ui {

namespace {

constexpr double symbolSide = 15;
constexpr double padding = 8;

} // namespace

SymbolButton::SymbolButton(const QString &systemImage, const QString &accessibleName,
                           QWidget *parent)
    : Themed<QAbstractButton>(parent), m_systemImage(systemImage)
{
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SymbolButton::sizeHint() const
{
    // The symbol side plus padding on both sides, scaled and rounded up: at text scale 1.0 this is
    // 15 + 2·8 = 31 pixels square.
    const int side = int(std::ceil((symbolSide + 2 * padding) * environment().textScale));
    return QSize(side, side);
}

void SymbolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled button draws at 0.4 whether or not it is pressed; an enabled one draws at 0.6
    // while held down and at 1.0 otherwise.
    const double opacity = isEnabled() ? (isDown() ? 0.6 : 1.0) : 0.4;
    const QColor color = ThemeColor::inkSecondary().resolve(environment(), opacity);
    SystemSymbol::paint(painter, m_systemImage, QRectF(rect()),
                        symbolSide * environment().textScale, QFont::Normal, color);
}

} // namespace tallyro::ui
