#include "app/StatementFileError.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace tallyro::app {

StatementFileError StatementFileError::noPermission(const QString &destination)
{
    const QFileInfo file(destination);
    return StatementFileError(
        QStringLiteral("You don't have permission to save the file \u201c%1\u201d in the folder "
                       "\u201c%2\u201d.")
            .arg(file.fileName(), QFileInfo(file.absolutePath()).fileName()),
        EACCES);
}

StatementFileError StatementFileError::system(int errorNumber, const QString &destination)
{
    return StatementFileError(QStringLiteral("The file \u201c%1\u201d couldn't be saved: %2.")
                                  .arg(QFileInfo(destination).fileName(),
                                       QString::fromLocal8Bit(std::strerror(errorNumber))),
                              errorNumber);
}

StatementFileError::StatementFileError(QString description, int errorNumber)
    : m_description(std::move(description)),
      m_errorNumber(errorNumber),
      m_what(m_description.toUtf8())
{
}

const char *StatementFileError::what() const noexcept
{
    return m_what.constData();
}

} // namespace tallyro::app
