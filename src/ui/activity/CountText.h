#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>

namespace tallyro::ui {

// "1 change", "1,234 changes"; for estimates "1 file", "3 files". Grouped by the current locale.
struct CountText {
    Q_DECLARE_TR_FUNCTIONS(CountText)

public:
    static QString of(std::int64_t count, bool isEstimate);
};

} // namespace tallyro::ui
