#pragma once

#include "platform/FutureException.h"

#include <QByteArray>
#include <QString>

namespace tallyro::checking {

// A drive that a look-up needed did not answer in time: its file system hangs (a FUSE
// daemon that stopped, a phone, a server that went away). Its text is the sentence the user
// sees.
class DriveNotAnsweringError : public platform::FutureException<DriveNotAnsweringError> {
public:
    explicit DriveNotAnsweringError(QString driveName);

    const QString &driveName() const noexcept { return m_driveName; }
    QString description() const;

    const char *what() const noexcept override;

private:
    QString m_driveName;
    QByteArray m_what;
};

} // namespace tallyro::checking
