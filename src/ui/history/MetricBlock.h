#pragma once

#include "ui/foundation/Panel.h"
#include "ui/history/TrendsFigures.h"

namespace tallyro::ui {

class ParagraphText;
class StyledText;

// One figure tile of the trends page: a title in capitals, the figure in its colour and an
// optional note, at the top of a panel that takes the height of its row.
class MetricBlock : public Panel
{
    Q_OBJECT

public:
    explicit MetricBlock(QWidget *parent = nullptr);

    void setBlock(const TrendsFigures::Block &block);
    QString value() const;

private:
    StyledText *m_title;
    StyledText *m_value;
    ParagraphText *m_note;
};

} // namespace tallyro::ui
