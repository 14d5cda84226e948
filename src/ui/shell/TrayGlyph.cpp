#include "ui/shell/TrayGlyph.h"

#include "ui/foundation/BrandMark.h"
#include "ui/foundation/SVGPath.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace tallyro::shell {

namespace {

class TrayGlyphEngine final : public QIconEngine {
public:
    explicit TrayGlyphEngine(QColor color) : m_color(std::move(color)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        static const QPainterPath glyph = ui::SVGPath::parseOrEmpty(
            QString::fromLatin1(ui::BrandMark::glyphPath));
        static const QPainterPath bar =
            ui::SVGPath::parseOrEmpty(QString::fromLatin1(ui::BrandMark::barPath));
        const double side = std::min(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2);
        painter->scale(side / ui::BrandMark::gridSide, side / ui::BrandMark::gridSide);
        painter->fillPath(glyph, m_color);
        painter->fillPath(bar, m_color);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap drawn(size);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return drawn;
    }

    QIconEngine *clone() const override { return new TrayGlyphEngine(m_color); }

private:
    QColor m_color;
};

} // namespace

QIcon TrayGlyph::icon()
{
    return icon(QGuiApplication::palette().color(QPalette::WindowText));
}

QIcon TrayGlyph::icon(const QColor &color)
{
    return QIcon(new TrayGlyphEngine(color));
}

} // namespace tallyro::shell
