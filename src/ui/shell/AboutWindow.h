#pragma once

#include "ui/shell/BuildInfo.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::shell {

// "About Tallyro": the brand with the version, what Tallyro is, how it measures, what stays
// private, how it updates, and the copyright. 460 wide, as tall as its content, never
// resized; drawn in the user's appearance and text size.
class AboutWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int fixedWidth = 460;

    explicit AboutWindow(app::AppModel &model, BuildInfo build = BuildInfo::current(),
                         QWidget *parent = nullptr);

    // Opens the window, or brings the open one forward.
    void present();

private:
    void addSection(const QString &title, const QStringList &lines);
    void followAppearance();

    app::AppModel &m_model;
    QVBoxLayout *m_column;
};

} // namespace tallyro::shell
