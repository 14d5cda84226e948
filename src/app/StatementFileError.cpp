/*
 * Turns a failed file call on a statement into the sentence the user reads. system() gives the
 * causes the user can act on a sentence of their own that names the file or its folder, and
 * otherwise falls back to the system's text for the error number. notAnswering() names only the
 * folder and carries ETIMEDOUT as its number. Every name passes through oneLineName and then
 * isolatedName before it is put in curly quotes. The constructor keeps a UTF-8 copy of the
 * description, so what() returns a pointer that lives as long as the error.
 */
#include "app/StatementFileError.h"

#include "ui/foundation/IsolatedText.h"
#include "ui/foundation/OneLineName.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace tallyro::app {

namespace {

QString quoted(const QString &name)
{
    return u'\u201c' + ui::isolatedName(ui::oneLineName(name)) + u'\u201d';
}

QString folderName(const QFileInfo &file)
{
    // The last part of the destination's folder: "/home/u/Docs/s.csv" has the absolute path
    // "/home/u/Docs", which gives "Docs".
    return QFileInfo(file.absolutePath()).fileName();
}

// The sentence for a cause the user can act on; empty for any other cause.
QString causeSentence(int errorNumber, const QString &file, const QString &folder)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return StatementFileError::tr(
                   "You don't have permission to save the file %1 in the folder %2.")
            .arg(quoted(file), quoted(folder));
    case EROFS:
        return StatementFileError::tr("The folder %1 is on a read-only drive.")
            .arg(quoted(folder));
    case ENOSPC:
    case EDQUOT:
        return StatementFileError::tr(
                   "The drive of the folder %1 is full, or your disk quota is used up.")
            .arg(quoted(folder));
    case ENOENT:
    case ENOTDIR:
        return StatementFileError::tr("The folder %1 no longer exists.").arg(quoted(folder));
    case EOPNOTSUPP:
        return StatementFileError::tr("Files can't be written in the folder %1.")
            .arg(quoted(folder));
    case ENAMETOOLONG:
        return StatementFileError::tr("The name %1 is too long for the drive of the folder %2.")
            .arg(quoted(file), quoted(folder));
    default:
        return {};
    }
}

} // namespace

StatementFileError StatementFileError::system(int errorNumber, const QString &destination)
{
    const QFileInfo file(destination);
    // An empty sentence means the cause has no wording of its own and picks the general one below.
    const QString sentence = causeSentence(errorNumber, file.fileName(), folderName(file));
    if (!sentence.isEmpty())
        return StatementFileError(sentence, errorNumber);
    // For example, EIO on "s.csv" gives "The file “s.csv” couldn't be saved: " followed by the
    // system's description of EIO.
    return StatementFileError(tr("The file %1 couldn't be saved: %2.")
                                  .arg(quoted(file.fileName()),
                                       QString::fromLocal8Bit(std::strerror(errorNumber))),
                              errorNumber);
}

StatementFileError StatementFileError::notAnswering(const QString &destination)
{
    // ETIMEDOUT gives callers an errorNumber for silence as well.
    return StatementFileError(
        tr("The folder %1 isn't answering.").arg(quoted(folderName(QFileInfo(destination)))),
        ETIMEDOUT);
}

// m_what reads m_description, which is declared, and so initialised, before it.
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
