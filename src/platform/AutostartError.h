#pragma once

#include "platform/FutureException.h"

#include <QByteArray>
#include <QString>

namespace tallyro::platform {

// The autostart entry could not be written or removed; the text names the file and the
// file system's reason.
class AutostartError : public FutureException<AutostartError> {
public:
    explicit AutostartError(const QString &description);

    const char *what() const noexcept override;

private:
    QByteArray m_what;
};

} // namespace tallyro::platform
