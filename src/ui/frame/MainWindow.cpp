#include "ui/frame/MainWindow.h"

#include "app/AppModel.h"
#include "ui/frame/FramePalette.h"
#include "ui/frame/WindowEnvironment.h"

#include <QVBoxLayout>

namespace tallyro::ui {

MainWindow::MainWindow(app::AppModel &model, MainWindowBody::PageMaker makePage,
                       QWidget *parent)
    : QWidget(parent), m_model(model), m_toolbar(new WindowToolbar),
      m_body(new MainWindowBody(model, std::move(makePage)))
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Tallyro"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_body, 1);
    connect(m_toolbar, &WindowToolbar::settingsRequested, this, &MainWindow::settingsRequested);
    setMinimumSize(minimumSize);
    resize(defaultSize);
    connect(&model, &app::AppModel::appearanceChanged, this, &MainWindow::followAppearance);
    connect(&model, &app::AppModel::textSizeChanged, this, &MainWindow::followAppearance);
    followAppearance();
}

void MainWindow::followAppearance()
{
    const ViewEnvironment environment =
        windowEnvironment(m_model.appearance(), m_model.textSize());
    setPalette(framePalette(environment));
    applyEnvironment(this, environment);
}

} // namespace tallyro::ui
