/*
 * Scans the ideal widths in preference order. Example: for {800, 600, 400}, an offered 650 gives 1
 * and an offered 300 gives 2. An empty list gives 0.
 */
#include "ui/frame/FirstFit.h"

namespace tallyro::ui {

std::size_t firstFitting(const std::vector<int> &idealWidths, int offeredWidth)
{
    for (std::size_t index = 0; index < idealWidths.size(); ++index) {
        if (idealWidths[index] <= offeredWidth)
            return index;
    }
    return idealWidths.empty() ? 0 : idealWidths.size() - 1;
}

} // namespace tallyro::ui
