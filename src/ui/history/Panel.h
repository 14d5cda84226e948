#pragma once

#include "ui/foundation/ThemedWidget.h"

class QVBoxLayout;

namespace tallyro::ui {

// The ground of the statement and the figure tiles: the raised surface inside a one-point
// rule-coloured border, square corners, its column of content padded 16 points.
class Panel : public ThemedWidget
{
    Q_OBJECT

public:
    static constexpr int padding = 16;

    explicit Panel(int spacing, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};

} // namespace tallyro::ui
