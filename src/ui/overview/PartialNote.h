#pragma once

#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// The warning line of a day that was only partly checked.
class PartialNote : public ThemedWidget
{
    Q_OBJECT

public:
    explicit PartialNote(QWidget *parent = nullptr);

    static QString text();
};

} // namespace tallyro::ui
