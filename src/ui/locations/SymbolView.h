#pragma once

#include "ui/foundation/ThemeColor.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// One decorative symbol in a colour, hidden from assistive technology.
class SymbolView final : public ThemedWidget
{
    Q_OBJECT
public:
    SymbolView(const QString &systemImage, ThemeColor color, double size,
               QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_systemImage;
    ThemeColor m_color;
    double m_size;
};

} // namespace tallyro::ui
