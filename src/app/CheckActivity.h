#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <cstdint>

namespace tallyro::app {

// Progress of the check that is running, as the status bar shows it.
struct CheckActivity {
    QString locationName;
    std::int64_t filesSeen = 0;
    std::int64_t bytesSeen = 0;
    double elapsed = 0;
    // Estimating earlier history rather than checking.
    bool isEstimating = false;

    bool operator==(const CheckActivity &) const = default;

    QString statusText(const QLocale &locale = QLocale()) const;

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(CheckActivity)
};

} // namespace tallyro::app
