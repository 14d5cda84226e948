/*
 * Computes one page's slice and formats its range line.
 */
#include "ui/activity/ExplorerPaging.h"

#include <QLocale>

#include <algorithm>

namespace tallyro::ui {

ExplorerPaging ExplorerPaging::of(std::int64_t rowCount, std::int64_t storedPage,
                                  std::optional<std::int64_t> rowLimit)
{
    ExplorerPaging paging;
    paging.pageSize = rowLimit ? std::max<std::int64_t>(*rowLimit, 1) : fullPageSize;
    paging.total = rowCount;
    // Ceiling division with at least one page: 0 rows give 1 page, and 101 rows at 50 give 3.
    paging.pageCount = std::max<std::int64_t>((rowCount + paging.pageSize - 1) / paging.pageSize,
                                              1);
    // A preview is always on page 0; a stored page past the end, such as 7 of 3, lands on page 2.
    paging.page = rowLimit ? 0 : std::clamp<std::int64_t>(storedPage, 0, paging.pageCount - 1);
    paging.start = std::min(paging.page * paging.pageSize, rowCount);
    paging.end = std::min((paging.page + 1) * paging.pageSize, rowCount);
    return paging;
}

QString ExplorerPaging::rangeText() const
{
    const QLocale locale;
    // The first row shown is 1-based: page 1 at 50 per page over 1,234 rows reads "Showing 51–100
    // of 1,234".
    return tr("Showing %1\u2013%2 of %3")
        .arg(locale.toString(page * pageSize + 1), locale.toString(end), locale.toString(total));
}

} // namespace tallyro::ui
