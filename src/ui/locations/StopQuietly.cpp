#include "ui/locations/StopQuietly.h"

#include "app/AppModel.h"

namespace tallyro::ui {

QCoro::Task<> stopQuietly(QPointer<app::AppModel> model, history::LocationID id)
{
    if (!model)
        co_return;
    try {
        QCoro::Task<> stopping = model->stopTracking(std::move(id), true);
        co_await stopping;
    } catch (...) {
        // Nothing to show: the location stays while its record does.
    }
}

} // namespace tallyro::ui
