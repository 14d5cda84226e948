/*
 * Gives a summary block's content widget a vertical layout padded by blockPadding on every side.
 */
#include "ui/overview/BlockFrame.h"

#include <QVBoxLayout>

namespace tallyro::ui {

QVBoxLayout *blockFrame(QWidget *content, int spacing)
{
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(blockPadding, blockPadding, blockPadding, blockPadding);
    column->setSpacing(spacing);
    return column;
}

} // namespace tallyro::ui
