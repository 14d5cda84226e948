/*
 * Fills a band widget with its ground colour and draws a one-pixel rule-coloured line along its
 * top or bottom edge; meant to be called from the band's paintEvent.
 */
#include "ui/frame/BandGround.h"

#include <QPainter>
#include <QWidget>

namespace tallyro::ui {

void paintBandGround(QWidget &band, const ViewEnvironment &environment, ThemeColor ground,
                     Qt::Edge hairlineEdge)
{
    QPainter painter(&band);
    painter.fillRect(band.rect(), ground.resolve(environment));
    // Any edge other than TopEdge puts the line on the bottom row.
    const int y = hairlineEdge == Qt::TopEdge ? 0 : band.height() - 1;
    painter.fillRect(QRect(0, y, band.width(), 1), ThemeColor::rule().resolve(environment));
}

} // namespace tallyro::ui
