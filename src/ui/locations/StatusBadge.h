#pragma once

#include "history/LocationStatus.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// A location's status: a small diamond and a word.
class StatusBadge final : public ThemedWidget
{
    Q_OBJECT
public:
    struct Look {
        QString word;
        ThemeColor dot;
        ThemeColor wordColor;

        bool operator==(const Look &) const = default;
    };

    StatusBadge(history::LocationStatus status, bool notCheckedYet, QWidget *parent = nullptr);

    static Look look(history::LocationStatus status, bool notCheckedYet);
    // The word of a stored status, as spoken in a row's description.
    static QString word(history::LocationStatus status);
};

} // namespace tallyro::ui
