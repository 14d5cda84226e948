#pragma once

#include "platform/FutureException.h"

#include <QString>

namespace tallyro::history {

// A failed SQLite call: its result code and SQLite's message for the connection.
class SQLiteError : public platform::FutureException<SQLiteError> {
public:
    SQLiteError(int code, QString message);

    int code() const noexcept { return m_code; }
    const QString &message() const noexcept { return m_message; }
    // "SQLite error <code>: <message>"
    QString description() const;

    const char *what() const noexcept override;

private:
    int m_code;
    QString m_message;
    QByteArray m_what;
};

} // namespace tallyro::history
