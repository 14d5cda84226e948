/*
 * Named constructors set the case and only that case's payload, leaving the others at their zero
 * defaults so member-wise equality compares case and payload.
 */
#include "history/DayState.h"

namespace tallyro::history {

DayState DayState::recorded(ChangeTotals totals, bool partial)
{
    DayState state(Kind::recorded);
    state.m_totals = totals;
    state.m_partial = partial;
    return state;
}

DayState DayState::estimated(EstimateTotals estimate)
{
    DayState state(Kind::estimated);
    state.m_estimate = estimate;
    return state;
}

DayState DayState::future()
{
    return DayState(Kind::future);
}

DayState DayState::noCheck()
{
    return DayState(Kind::noCheck);
}

} // namespace tallyro::history
