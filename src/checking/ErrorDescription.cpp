#include "checking/ErrorDescription.h"

#include <QCoreApplication>

namespace tallyro::checking {

QString errorDescription(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QCoreApplication::translate("ScanCoordinator", "The check failed.");
    }
}

} // namespace tallyro::checking
