#pragma once

#include "platform/FutureException.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace tallyro::app {

// Why a location could not be chosen, included, stopped or pointed elsewhere. Its text is
// the sentence the user sees.
class LocationChoiceError : public platform::FutureException<LocationChoiceError> {
public:
    enum class Case {
        // The chosen folder lies on a network share.
        notLocal,
        // The chosen folder lies on a memory-backed or pseudo file system (tmpfs, proc).
        notStorage,
        // The chosen folder can't be reached.
        unreachable,
        // The chosen folder's drive is local but has nothing that names it lastingly.
        unidentified,
        // The example history shows; the user's locations are not offered for changes.
        exampleMode,
        // The history is not open, so there is nowhere to store the location.
        historyClosed,
        // The chosen folder's drive did not answer in time.
        driveNotAnswering,
        // Mounts kept coming and going at the chosen folder while it was judged.
        mountsChanging,
    };

    // driveName names the drive for driveNotAnswering.
    explicit LocationChoiceError(Case errorCase, QString driveName = {});

    Case errorCase() const noexcept { return m_case; }
    QString description() const;

    const char *what() const noexcept override;

private:
    Case m_case;
    QString m_driveName;
    QByteArray m_what;

    // Declared last: the macro leaves the members after it private.
    Q_DECLARE_TR_FUNCTIONS(LocationChoiceError)
};

} // namespace tallyro::app
