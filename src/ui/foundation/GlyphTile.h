#pragma once

#include "ui/foundation/ThemeColor.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// A symbol on a square tile of its own tint at low opacity, beside a row's title.
class GlyphTile : public ThemedWidget
{
    Q_OBJECT

public:
    GlyphTile(const QString &systemImage, ThemeColor tint, QWidget *parent = nullptr);

    void setSystemImage(const QString &systemImage);

    static double tileSide(double scale) { return 28 * scale; }
    static double symbolSize(double scale) { return 13 * scale; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_systemImage;
    ThemeColor m_tint;
};

} // namespace tallyro::ui
