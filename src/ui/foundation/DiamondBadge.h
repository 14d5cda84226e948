#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// A plus or a minus in a turned square outline: marks space added or freed.
class DiamondBadge : public ThemedWidget
{
    Q_OBJECT

public:
    enum class Kind { plus, minus };

    static constexpr double outlineWidth = 1.25;

    DiamondBadge(Kind kind, double size, QWidget *parent = nullptr);

    // Side of the badge's square at a text scale.
    static double side(double size, double scale);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    double m_size;
};

} // namespace tallyro::ui
