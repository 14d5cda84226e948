// Times opening Tallyro on a large history, in one process: from creating the model to the
// main window's first paint once the history of the first page is loaded (the snapshot and
// the selected day's changes). The history is generated first, as read_bench does. Pages
// that are not built yet show their header only; the time is what loading and one paint of
// the window take.
//
//   startup_bench [--files N] [--changes M]
//
// Needs a display, or QT_QPA_PLATFORM=offscreen.
#include "GeneratedHistory.h"

#include "TallyroApp.h"
#include "app/AppModel.h"
#include "app/AppSettings.h"
#include "platform/MemoryUserDefaults.h"
#include "ui/frame/MainWindow.h"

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

// Stops the clock at the first paint in the main window once the page data is in.
class FirstPaint final : public QObject {
public:
    FirstPaint(const app::AppModel &model, QWidget &window, QElapsedTimer &clock)
        : m_model(model), m_window(window), m_clock(clock)
    {
    }

    // A page that shows the data repaints when it arrives; the placeholder pages do not, so
    // the window is asked to.
    void dataArrived()
    {
        if (pageDataLoaded())
            m_window.update();
    }

    qint64 milliseconds = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<const QWidget *>(watched);
        if (event->type() == QEvent::Paint && milliseconds < 0 && widget
            && widget->window() == &m_window && pageDataLoaded()) {
            milliseconds = m_clock.elapsed();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool pageDataLoaded() const
    {
        return m_model.mode().is(app::AppMode::Kind::tracking)
               && !m_model.history().locations.empty()
               && !m_model.selectedDayChanges().empty();
    }

    const app::AppModel &m_model;
    QWidget &m_window;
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
    FirstPaint firstPaint(model, tallyro.mainWindow(), clock);
    application.installEventFilter(&firstPaint);
    // Where the time goes: the mode decided, the snapshot in, the selected day's changes in.
    qint64 tracking = -1, snapshot = -1, dayChanges = -1;
    const auto stamp = [&clock, &firstPaint](qint64 &at, bool reached) {
        if (at < 0 && reached)
            at = clock.elapsed();
        firstPaint.dataArrived();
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
