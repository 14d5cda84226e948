/*
 * Hosts the main window body and ties the window's geometry and appearance to the model. On
 * construction the window places itself from the saved geometry, then follows appearance and
 * text-size changes by rebuilding the environment and palette. Each move or resize writes the
 * geometry back to the model's defaults while the window is visible and in its normal state.
 */
#include "ui/frame/MainWindow.h"

#include "app/AppModel.h"
#include "ui/frame/FramePalette.h"
#include "ui/frame/SavedWindowGeometry.h"
#include "ui/frame/WindowEnvironment.h"
#include "ui/frame/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace tallyro::ui {

MainWindow::MainWindow(app::AppModel &model, MainWindowBody::PageMaker makePage,
                       QWidget *parent)
    : QWidget(parent), m_model(model), m_body(new MainWindowBody(model, std::move(makePage)))
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Tallyro"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_body);
    placeOnScreen();
    connect(&model, &app::AppModel::appearanceChanged, this, &MainWindow::followAppearance);
    connect(&model, &app::AppModel::textSizeChanged, this, &MainWindow::followAppearance);
    followAppearance();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Called on each move, so the saved geometry tracks the window as it is dragged.
    rememberGeometry();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rememberGeometry();
}

void MainWindow::placeOnScreen()
{
    // The primary screen goes first in the list and the others follow in the order Qt reports
    // them.
    QList<QRect> availableAreas;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        availableAreas.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            availableAreas.append(screen->availableGeometry());
    }
    const WindowPlacement placement =
        WindowPlacement::place(SavedWindowGeometry::read(m_model.defaults()), defaultSize,
                               minimumSize, availableAreas, assumedFrame);
    setMinimumSize(placement.minimumSize);
    setGeometry(placement.geometry);
}

// Geometry is saved only while the window is shown, so changes made before it appears do not
// overwrite the saved value.
void MainWindow::rememberGeometry()
{
    // A maximised or full-screen window keeps the normal geometry saved before.
    if (isVisible() && windowState() == Qt::WindowNoState)
        SavedWindowGeometry::write(m_model.defaults(), geometry());
}

void MainWindow::followAppearance()
{
    const ViewEnvironment environment =
        windowEnvironment(m_model.appearance(), m_model.textSize());
    // The palette serves the platform controls; applyEnvironment gives the same environment to the
    // themed views.
    setPalette(framePalette(environment));
    applyEnvironment(this, environment);
}

} // namespace tallyro::ui
