#pragma once

#include "ui/frame/MainWindowBody.h"
#include "ui/frame/WindowToolbar.h"

#include <QWidget>

namespace tallyro::ui {

// The application's main window, "Tallyro": the toolbar over the body for the model's mode,
// drawn in the user's appearance and text size.
class MainWindow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize defaultSize{1280, 860};
    static constexpr QSize minimumSize{720, 520};

    MainWindow(app::AppModel &model, MainWindowBody::PageMaker makePage,
               QWidget *parent = nullptr);

    MainWindowBody *body() const { return m_body; }
    WindowToolbar *toolbar() const { return m_toolbar; }

signals:
    // The toolbar's Settings button, there in every mode.
    void settingsRequested();

private:
    void followAppearance();

    app::AppModel &m_model;
    WindowToolbar *m_toolbar;
    MainWindowBody *m_body;
};

} // namespace tallyro::ui
