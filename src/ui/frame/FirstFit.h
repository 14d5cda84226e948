#pragma once

#include <cstddef>
#include <vector>

namespace tallyro::ui {

// Of the arrangements a view can take, in order of preference, the index of the first whose
// ideal width fits the offered width; the last one, the fallback, when none does. Judged on
// the horizontal axis only.
std::size_t firstFitting(const std::vector<int> &idealWidths, int offeredWidth);

} // namespace tallyro::ui
