#pragma once

#include "ui/foundation/Themed.h"

#include <QScrollArea>

class QVBoxLayout;

namespace tallyro::ui {

// The body of the first-run pages: on the page ground, one column at most 720 points wide,
// centred, padded and scrolled as a whole.
class FirstRunScroll final : public Themed<QScrollArea>
{
    Q_OBJECT
public:
    static constexpr int maximumColumnWidth = 720;
    static constexpr int spacing = 24;

    // Horizontal and vertical padding of the column.
    FirstRunScroll(int horizontalPadding, int verticalPadding, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }

protected:
    void environmentChanged() override;

private:
    QVBoxLayout *m_column;
};

} // namespace tallyro::ui
