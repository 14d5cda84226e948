#pragma once

#include "platform/FutureException.h"

#include <QString>

#include <system_error>

namespace tallyro::history {

// The data folder or a file of the store in it could not be created or made private.
// Its text is the file system's own message.
class DataFolderError : public platform::FutureException<DataFolderError> {
public:
    DataFolderError(QString path, std::error_code error);

    const QString &path() const noexcept { return m_path; }
    std::error_code error() const noexcept { return m_error; }

    const char *what() const noexcept override;

private:
    QString m_path;
    std::error_code m_error;
    QByteArray m_what;
};

} // namespace tallyro::history
