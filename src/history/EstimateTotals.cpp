/*
 * Adds one estimate's totals into another, summing bytes and file counts each through
 * saturatingAdd.
 */
#include "history/EstimateTotals.h"

#include "history/SaturatingArithmetic.h"

namespace tallyro::history {

EstimateTotals &EstimateTotals::operator+=(const EstimateTotals &other)
{
    bytes = saturatingAdd(bytes, other.bytes);
    files = saturatingAdd(files, other.files);
    return *this;
}

} // namespace tallyro::history
