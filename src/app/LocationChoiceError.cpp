/*
 * Maps each case of a location-choice error to the sentence the user reads. The sentence is kept
 * in UTF-8 so what() can hand it out.
 */
#include "app/LocationChoiceError.h"

namespace tallyro::app {

// m_what is built from description(), which reads m_case and m_driveName. This works because both
// are declared, and so initialized, before m_what.
LocationChoiceError::LocationChoiceError(Case errorCase, QString driveName)
    : m_case(errorCase), m_driveName(std::move(driveName)), m_what(description().toUtf8())
{
}

QString LocationChoiceError::description() const
{
    switch (m_case) {
    case Case::notLocal:
        return tr("Tallyro can only check folders on drives connected to this computer.");
    case Case::notStorage:
        return tr("Tallyro can't include folders on memory-backed or pseudo file systems, such "
                  "as /dev/shm or /proc: nothing in them is kept on a drive.");
    case Case::unreachable:
        return tr("Tallyro can't open this folder. Check that it still exists and that you can "
                  "open it.");
    case Case::unidentified:
        return tr("Tallyro can't recognize the drive that holds this folder: it reports no name "
                  "or ID that stays the same after a restart.");
    case Case::exampleMode:
        return tr("Locations can't be changed while the example history is shown.");
    case Case::historyClosed:
        return tr("Your history isn't open, so the location couldn't be added.");
    case Case::driveNotAnswering:
        // The only case that uses the drive name; for every other case it may stay empty.
        return tr("The drive “%1” isn't answering. Try again once it responds.")
            .arg(m_driveName);
    case Case::mountsChanging:
        return tr("The mounts at this folder keep changing, so Tallyro can't tell which folder "
                  "it is. Try again in a moment.");
    }
    // Reached only for a value outside the listed cases, and gives an empty text.
    return {};
}

// Returns the bytes stored at construction, valid for the error's lifetime, so no text is built
// inside this noexcept call.
const char *LocationChoiceError::what() const noexcept
{
    return m_what.constData();
}

} // namespace tallyro::app
