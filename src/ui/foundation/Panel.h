#pragma once

#include "ui/foundation/ThemedWidget.h"

class QVBoxLayout;

namespace tallyro::ui {

// A raised panel: the raised surface inside a one-point rule border, square corners, its
// content in a column padded 16 points.
class Panel : public ThemedWidget
{
    Q_OBJECT
public:
    static constexpr int padding = 16;

    explicit Panel(int spacing, QWidget *parent = nullptr);
    // The column the content goes into.
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};

} // namespace tallyro::ui
