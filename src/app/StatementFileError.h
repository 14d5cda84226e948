#pragma once

#include "platform/FutureException.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace tallyro::app {

// A statement file could not be created, written or moved into place. Its text is the
// sentence shown after "The statement couldn't be saved. ".
class StatementFileError : public platform::FutureException<StatementFileError> {
public:
    // A system call on the file failed with errorNumber. A missing permission, a read-only
    // drive, a full disk or quota, a missing folder, a folder that takes no files
    // (EOPNOTSUPP) and a name too long each have their own sentence; other causes carry the
    // system's description.
    static StatementFileError system(int errorNumber, const QString &destination);
    // A call to the destination's file system gave no answer in time.
    static StatementFileError notAnswering(const QString &destination);

    const QString &description() const noexcept { return m_description; }
    int errorNumber() const noexcept { return m_errorNumber; }

    const char *what() const noexcept override;

private:
    StatementFileError(QString description, int errorNumber);

    QString m_description;
    int m_errorNumber;
    QByteArray m_what;

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(StatementFileError)
};

} // namespace tallyro::app
