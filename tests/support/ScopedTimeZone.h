#pragma once

#include "platform/SystemTimeZone.h"

#include <QByteArray>
#include <QtGlobal>

#include <ctime>
#include <optional>

namespace tallyro::fixtures {

// Sets TZ (unsets it when given nothing) for one test, as a user changing the zone would; the
// program reads the zone again only when told. Afterwards the old value is back and read.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::optional<QByteArray> &value)
        : m_wasSet(qEnvironmentVariableIsSet("TZ")), m_saved(qgetenv("TZ"))
    {
        if (value)
            qputenv("TZ", *value);
        else
            qunsetenv("TZ");
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_wasSet)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
        platform::SystemTimeZone::reload();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    bool m_wasSet;
    QByteArray m_saved;
};

} // namespace tallyro::fixtures
