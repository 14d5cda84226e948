#pragma once

#include "ui/foundation/ThemeColor.h"
#include "ui/foundation/ThemedWidget.h"

#include <QString>

#include <vector>

namespace tallyro::ui {

// A chart's key: a row of 12-point squares, each followed by what it stands for.
class SwatchKey : public ThemedWidget
{
    Q_OBJECT

public:
    struct Item {
        ThemeColor color;
        double opacity = 1;
        QString label;
    };

    explicit SwatchKey(std::vector<Item> items, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<Item> m_items;
};

} // namespace tallyro::ui
