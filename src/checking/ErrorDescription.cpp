/*
 * Rethrows a caught error to choose its user sentence: a standard exception gets its translated
 * text, and anything else gets a generic failure sentence.
 */
#include "checking/ErrorDescription.h"

#include "history/ErrorText.h"

#include <QCoreApplication>

namespace tallyro::checking {

QString errorDescription(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return history::translatedErrorText(exception);
    } catch (...) {
        return QCoreApplication::translate("ScanCoordinator", "The check failed.");
    }
}

} // namespace tallyro::checking
