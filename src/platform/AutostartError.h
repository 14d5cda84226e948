#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

namespace tallyro::platform {

// The autostart entry could not be written or removed; the text names the file and the
// file system's reason.
class AutostartError : public QException {
public:
    explicit AutostartError(const QString &description);

    const char *what() const noexcept override;
    void raise() const override;
    AutostartError *clone() const override;

private:
    QByteArray m_what;
};

} // namespace tallyro::platform
