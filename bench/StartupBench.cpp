// Times opening Tallyro on a large history, in one process: from creating the model to the
// main window's first paint of the overview with its data in, which is what a user sees on
// opening: the snapshot, the selected day's changes and, when the history has estimates,
// the largest estimated folders. The history is generated first, as read_bench does.
//
//   startup_bench [--files N] [--changes M]
//
// Needs a display, or QT_QPA_PLATFORM=offscreen.
#include "GeneratedHistory.h"

#include "TallyroApp.h"
#include "app/AppModel.h"
#include "app/AppSettings.h"
#include "platform/MemoryUserDefaults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

#include <cstdio>

using namespace tallyro;

namespace {

constexpr int giveUpMilliseconds = 120'000;

// Stops the clock at the first paint inside the overview page once the page's data is in.
class FirstPaint final : public QObject {
public:
    FirstPaint(const app::AppModel &model, QElapsedTimer &clock) : m_model(model), m_clock(clock)
    {
    }

    qint64 milliseconds = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && milliseconds < 0 && isInOverview(watched)
            && pageDataLoaded()) {
            milliseconds = m_clock.elapsed();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool isInOverview(const QObject *object)
    {
        for (; object; object = object->parent()) {
            if (object->objectName() == QStringLiteral("page.overview"))
                return true;
        }
        return false;
    }

    bool pageDataLoaded() const
    {
        const history::HistorySnapshot &history = m_model.history();
        return m_model.mode().is(app::AppMode::Kind::tracking)
               && m_model.destination() == app::Destination::overview
               && !history.locations.empty() && !m_model.selectedDayChanges().empty()
               && (!history.hasEstimates(m_model.scope())
                   || !m_model.estimateFolders().empty());
    }

    const app::AppModel &m_model;
    QElapsedTimer &m_clock;
};

qint64 argument(const QStringList &arguments, const QString &name, qint64 fallback)
{
    const qsizetype index = arguments.indexOf(name);
    return index >= 0 && index + 1 < arguments.size() ? arguments[index + 1].toLongLong()
                                                      : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const qint64 files = argument(application.arguments(), "--files", 1'000'000);
    const qint64 changes = argument(application.arguments(), "--changes", 100'000);
    QTemporaryDir temporary;
    const QString dataFolder = temporary.filePath("Tallyro");
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const history::LocalDay today = history::LocalDay::fromDate(QDateTime::currentDateTimeUtc(),
                                                                zone);
    {
        history::HistoryStore store(dataFolder);
        generateHistory(store, files, changes, today,
                        today.startDate(zone).toMSecsSinceEpoch() / 1000.0);
    }
    std::printf("history: %lld files, %lld changes today\n", static_cast<long long>(files),
                static_cast<long long>(changes));

    platform::MemoryUserDefaults defaults;
    defaults.values[app::AppSettings::startupSetupCompletedKey] = true;
    // No check of the generated locations while the window opens.
    defaults.values[app::AppSettings::checksPausedKey] = true;
    app::LaunchOptions options;
    options.dataDirectory = dataFolder;

    QElapsedTimer clock;
    clock.start();
    app::AppModel model(nullptr, defaults, options);
    shell::TallyroApp tallyro(model, {});
    FirstPaint firstPaint(model, clock);
    application.installEventFilter(&firstPaint);
    // Where the time goes: the mode decided, the snapshot in, the selected day's changes in.
    qint64 tracking = -1, snapshot = -1, dayChanges = -1;
    const auto stamp = [&clock](qint64 &at, bool reached) {
        if (at < 0 && reached)
            at = clock.elapsed();
    };
    QObject::connect(&model, &app::AppModel::modeChanged, [&] {
        stamp(tracking, model.mode().is(app::AppMode::Kind::tracking));
    });
    QObject::connect(&model, &app::AppModel::historyChanged,
                     [&] { stamp(snapshot, !model.history().locations.empty()); });
    QObject::connect(&model, &app::AppModel::selectedDayChangesChanged,
                     [&] { stamp(dayChanges, !model.selectedDayChanges().empty()); });
    tallyro.launch();
    QTimer::singleShot(giveUpMilliseconds, &application, &QCoreApplication::quit);
    QApplication::exec();

    if (firstPaint.milliseconds < 0) {
        std::printf("the history was not shown within %d s\n", giveUpMilliseconds / 1000);
        return 1;
    }
    std::printf("page data: %zu locations, %zu changes of the selected day\n",
                model.history().locations.size(), model.selectedDayChanges().size());
    std::printf("tracking_ms %lld snapshot_ms %lld day_changes_ms %lld\n",
                static_cast<long long>(tracking), static_cast<long long>(snapshot),
                static_cast<long long>(dayChanges));
    std::printf("first_paint_ms %lld\n", static_cast<long long>(firstPaint.milliseconds));
    return 0;
}
