/*
 * Holds a silent drive's name and the translated sentence about it, kept as UTF-8 so that what()
 * returns bytes that last.
 */
#include "checking/DriveNotAnsweringError.h"

#include <QCoreApplication>

namespace tallyro::checking {

// m_driveName is declared first, so description() reads it already set.
DriveNotAnsweringError::DriveNotAnsweringError(QString driveName)
    : m_driveName(std::move(driveName)), m_what(description().toUtf8())
{
}

QString DriveNotAnsweringError::description() const
{
    return QCoreApplication::translate("DriveNotAnsweringError",
                                       "The drive “%1” isn't answering.")
        .arg(m_driveName);
}

const char *DriveNotAnsweringError::what() const noexcept
{
    return m_what.constData();
}

} // namespace tallyro::checking
