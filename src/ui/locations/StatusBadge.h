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

    explicit StatusBadge(const Look &shown, QWidget *parent = nullptr);

    static Look look(history::LocationStatus status, bool notCheckedYet);
    // A location whose latest check failed: no stored status says so.
    static Look failedLook();
    // The word of a stored status, as spoken in a row's description.
    static QString word(history::LocationStatus status);
};

} // namespace tallyro::ui
