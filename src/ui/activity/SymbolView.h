#pragma once

#include "ui/foundation/ThemeColor.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// One named symbol in a colour, sized like text of `size` points; decorative.
class SymbolView : public ThemedWidget
{
    Q_OBJECT

public:
    SymbolView(const QString &name, double size, ThemeColor color, QWidget *parent = nullptr);

    const QString &name() const { return m_name; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    double m_size;
    ThemeColor m_color;
};

} // namespace tallyro::ui
