#pragma once

#include "history/ChangeTotals.h"
#include "history/EstimateTotals.h"

namespace tallyro::history {

// What one day shows in a scope. Equal by case and payload; the payload of the other
// cases stays zero, so plain member-wise equality says exactly that.
class DayState {
public:
    enum class Kind { recorded, estimated, future, noCheck };

    DayState() = default;

    // At least one location of the scope was checked; partial when not every tracked
    // location was, or a check could not read every folder.
    static DayState recorded(ChangeTotals totals, bool partial);
    // No check, but history estimated from file dates exists.
    static DayState estimated(EstimateTotals estimate);
    static DayState future();
    static DayState noCheck();

    Kind kind() const { return m_kind; }
    bool isRecorded() const { return m_kind == Kind::recorded; }
    const ChangeTotals &totals() const { return m_totals; }
    bool isPartial() const { return m_partial; }
    const EstimateTotals &estimate() const { return m_estimate; }

    bool operator==(const DayState &) const = default;

private:
    explicit DayState(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::noCheck;
    ChangeTotals m_totals;
    bool m_partial = false;
    EstimateTotals m_estimate;
};

inline size_t qHash(const DayState &state, size_t seed = 0)
{
    return qHashMulti(seed, static_cast<int>(state.kind()), state.totals(), state.isPartial(),
                      state.estimate());
}

} // namespace tallyro::history
