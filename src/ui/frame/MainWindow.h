#pragma once

#include "ui/frame/MainWindowBody.h"

#include <QMargins>
#include <QWidget>

namespace tallyro::ui {

// The application's main window, "Tallyro": the body for the model's mode, drawn in the
// user's appearance and text size. It opens where it was left when that still fits a screen.
class MainWindow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize defaultSize{1360, 900};
    static constexpr QSize minimumSize{960, 680};
    // Room left for the window manager's title bar while the real frame is not yet known.
    static constexpr QMargins assumedFrame{0, 40, 0, 0};

    MainWindow(app::AppModel &model, MainWindowBody::PageMaker makePage,
               QWidget *parent = nullptr);

    MainWindowBody *body() const { return m_body; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followAppearance();
    // The saved geometry where it still fits a screen, else the default size fitted to the
    // primary screen.
    void placeOnScreen();
    void rememberGeometry();

    app::AppModel &m_model;
    MainWindowBody *m_body;
};

} // namespace tallyro::ui
