#pragma once

#include "history/DayState.h"
#include "ui/activity/RowButton.h"
#include "ui/foundation/DiamondBadge.h"
#include "ui/foundation/ThemeColor.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace tallyro::ui {

// The day's space added (plus) or space freed (minus) in the scope, as a size without a
// sign. Activating it opens the day's additions or freed space.
class ChangeBlock : public RowButton
{
    Q_OBJECT

public:
    struct Texts {
        QString heading;
        QString subtitle;
        QString link;
    };

    ChangeBlock(DiamondBadge::Kind kind, const history::DayState &state,
                std::function<void()> action, QWidget *parent = nullptr);

    static Texts texts(DiamondBadge::Kind kind);
    // Added or freed of a recorded day; none on any other day.
    static std::optional<std::int64_t> amount(DiamondBadge::Kind kind,
                                              const history::DayState &state);
    // Growth or reduction ink for an amount above 0, ink for 0.
    static ThemeColor valueColor(DiamondBadge::Kind kind, std::int64_t amount);
    static QString spokenLabel(DiamondBadge::Kind kind, const history::DayState &state);

private:
    static QWidget *makeContent(DiamondBadge::Kind kind, const history::DayState &state);
};

} // namespace tallyro::ui
