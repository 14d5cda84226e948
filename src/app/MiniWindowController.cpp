/*
 * Builds the mini window on first show and from then on only shows and hides that same widget. The
 * panel wraps a MiniWindowView. The view's keepsOnTopChanged drives applyLevel, and the model's
 * appearanceChanged drives followAppearance. An event filter writes the panel's geometry to
 * settings on every move and hide, so that the next makePanel can restore it.
 */
#include "app/MiniWindowController.h"

#include "app/AppModel.h"
#include "app/MiniWindowView.h"
#include "platform/SettingsFile.h"
#include "ui/foundation/ThemedView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace tallyro::app {

MiniWindowController::MiniWindowController(AppModel &model, QObject *parent,
                                           std::unique_ptr<QSettings> settings)
    : QObject(parent),
      m_model(model),
      m_settings(settings ? std::move(settings) : standardSettings())
{
}

std::unique_ptr<QSettings> MiniWindowController::standardSettings()
{
    std::unique_ptr<QSettings> settings = platform::SettingsFile::standard();
    // Runs before the settings are handed out, so the first read of geometryKey sees the key as
    // moveKey left it.
    platform::SettingsFile::moveKey(*platform::SettingsFile::earlierFile(), *settings,
                                    QLatin1String(geometryKey));
    return settings;
}

MiniWindowController::~MiniWindowController() = default;

void MiniWindowController::show()
{
    if (!m_panel)
        makePanel();
    // Applied before showing, so a panel built while keep-on-top is already on appears at the
    // right level at once.
    applyLevel();
    m_panel->show();
    m_panel->raise();
}

void MiniWindowController::toggle()
{
    if (m_panel && m_panel->isVisible())
        m_panel->hide();
    else
        show();
}

void MiniWindowController::applyLevel()
{
    if (!m_panel)
        return;
    Qt::WindowFlags flags = m_panel->windowFlags();
    const bool onTop = m_model.miniWindowKeepsOnTop();
    // Nothing changes when the flag already matches the setting, which is the usual case on a
    // plain show.
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // In place: new flags set on the widget would hide the window and show it again without
    // the keyboard, which the pin just pressed had.
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    // overrideWindowFlags only updates the widget's recorded flags. The native window, once it
    // exists, gets the same flags through QWindow::setFlags.
    m_panel->overrideWindowFlags(flags);
    if (QWindow *window = m_panel->windowHandle())
        window->setFlags(flags);
}

void MiniWindowController::makePanel()
{
    m_panel = std::make_unique<QWidget>(nullptr, Qt::Tool);
    m_panel->setWindowTitle(QStringLiteral("Tallyro"));
    // The panel shows without taking focus from the active window.
    m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(m_panel.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new MiniWindowView(m_model);
    layout->addWidget(view);
    m_panel->setFixedSize(MiniWindowView::width, MiniWindowView::height);
    connect(view, &MiniWindowView::keepsOnTopChanged, this, &MiniWindowController::applyLevel);
    const QByteArray saved = m_settings->value(QLatin1String(geometryKey)).toByteArray();
    // With no saved frame, or one that restoreGeometry rejects, the frame is centred on the
    // primary screen's available area. With no primary screen it stays where Qt places it.
    if (saved.isEmpty() || !m_panel->restoreGeometry(saved)) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = m_panel->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            m_panel->move(frame.topLeft());
        }
    }
    m_panel->installEventFilter(this);
    // In the user's appearance like every window, at the standard text size.
    connect(&m_model, &AppModel::appearanceChanged, m_panel.get(),
            [this] { followAppearance(); });
    followAppearance();
    emit panelMade(m_panel.get());
}

void MiniWindowController::followAppearance()
{
    ui::ViewEnvironment environment;
    environment.colorScheme = colorScheme(m_model.appearance());
    ui::applyEnvironment(m_panel.get(), environment);
}

bool MiniWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel.get()
        && (event->type() == QEvent::Move || event->type() == QEvent::Hide))
        saveGeometry();
    return QObject::eventFilter(watched, event);
}

void MiniWindowController::saveGeometry()
{
    m_settings->setValue(QLatin1String(geometryKey), m_panel->saveGeometry());
}

} // namespace tallyro::app
