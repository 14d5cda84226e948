#pragma once

#include "ui/foundation/ThemedWidget.h"

#include <QString>

#include <optional>

class QCheckBox;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class StyledButton;
class UnderlineSegments;
class ParagraphText;

// The first page of a first run: how Tallyro starts and how often it checks, before any
// location is chosen. "Continue to Folders" records that the page is done.
class StartupSetupPage final : public ThemedWidget
{
    Q_OBJECT
public:
    explicit StartupSetupPage(app::AppModel &model, QWidget *parent = nullptr);

    // "Continue to Folders": marks the startup setup completed and lets the model choose
    // the next screen.
    void continueToFolders();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void environmentChanged() override;

private:
    QWidget *startupSection();
    QWidget *scheduleSection();
    QCheckBox *toggle(const QString &title, const QString &objectName);
    void refresh();
    void changeOpensAtLogin(bool enabled);

    app::AppModel &m_model;
    std::optional<QString> m_loginError;
    QCheckBox *m_opensAtLogin = nullptr;
    QCheckBox *m_quietStart = nullptr;
    QCheckBox *m_showsTrayItem = nullptr;
    ParagraphText *m_loginMessage = nullptr;
    UnderlineSegments *m_interval = nullptr;
};

} // namespace tallyro::ui
