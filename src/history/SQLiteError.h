#pragma once

#include <QException>
#include <QString>

namespace tallyro::history {

// A failed SQLite call: its result code and SQLite's message for the connection.
// A QException so that it crosses a QFuture with its type intact.
class SQLiteError : public QException {
public:
    SQLiteError(int code, QString message);

    int code() const noexcept { return m_code; }
    const QString &message() const noexcept { return m_message; }
    // "SQLite error <code>: <message>"
    QString description() const;

    const char *what() const noexcept override;
    void raise() const override;
    SQLiteError *clone() const override;

private:
    int m_code;
    QString m_message;
    QByteArray m_what;
};

} // namespace tallyro::history
