#pragma once

#include <QObject>
#include <QSettings>

#include <memory>

class QWidget;

namespace tallyro::app {

class AppModel;

// Owns the mini window: a small tool window built on first show and then only hidden and
// shown again. Its geometry is kept under "TallyroMiniWindow"; it stays above other windows
// while the model's keep-on-top setting is on. GUI thread only.
class MiniWindowController final : public QObject {
    Q_OBJECT
public:
    static constexpr const char *geometryKey = "TallyroMiniWindow";

    // `settings` keeps the geometry; by default the one settings file (standardSettings).
    MiniWindowController(AppModel &model, QObject *parent,
                         std::unique_ptr<QSettings> settings = nullptr);
    ~MiniWindowController() override;

    // None until first shown.
    QWidget *panel() const { return m_panel.get(); }
    void show();
    // Hides a visible window, shows it otherwise.
    void toggle();
    void applyLevel();

    // The one settings file, with a frame saved by earlier versions in their second file
    // moved into it.
    static std::unique_ptr<QSettings> standardSettings();

signals:
    // The window was built, on its first show.
    void panelMade(QWidget *panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makePanel();
    void followAppearance();
    void saveGeometry();

    AppModel &m_model;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QWidget> m_panel;
};

} // namespace tallyro::app
