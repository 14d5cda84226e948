#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <optional>

namespace tallyro::ui {

// Which slice of an explorer's rows one page shows. A full explorer pages by 50 and keeps the
// stored page (clamped to the last one); a preview always shows its first `rowLimit` rows.
struct ExplorerPaging {
    Q_DECLARE_TR_FUNCTIONS(ExplorerPaging)

public:
    static constexpr std::int64_t fullPageSize = 50;

    std::int64_t pageSize = fullPageSize;
    std::int64_t pageCount = 1;
    std::int64_t page = 0;
    std::int64_t total = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;

    // A row limit below 1 is taken as 1.
    static ExplorerPaging of(std::int64_t rowCount, std::int64_t storedPage,
                             std::optional<std::int64_t> rowLimit);

    bool hasPrevious() const { return page > 0; }
    bool hasNext() const { return page < pageCount - 1; }
    // "Showing 51–100 of 1,234", numbers grouped by the current locale.
    QString rangeText() const;
};

} // namespace tallyro::ui
