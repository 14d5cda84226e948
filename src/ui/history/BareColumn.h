#pragma once

#include <QVBoxLayout>

namespace tallyro::ui {

// A column layout on `owner` without margins, its items `spacing` apart.
inline QVBoxLayout *bareColumn(QWidget *owner, int spacing)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

} // namespace tallyro::ui
