#pragma once

#include <QWidget>

class QFormLayout;
class QLabel;
class QVBoxLayout;

namespace tallyro::shell {

// The make of every Settings tab: grouped sections of standard controls, each with an
// optional header and footer, at the tab's fixed size. Notes wrap and are never cut.
class SettingsForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 540;

    SettingsForm(int height, bool scrolls, QWidget *parent = nullptr);

    // The tab's own height.
    int formHeight() const { return m_height; }
    // A tab that is not showing takes no height, so the window fits the one that is.
    void setShowing(bool showing);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The tab's height is fixed, whatever its wrapped notes would ask for.
    bool hasHeightForWidth() const override { return false; }

    // A new section; its rows go into the returned layout.
    QFormLayout *addSection(const QString &header = {});
    // The footer under the last section added.
    QVBoxLayout *addFooter();
    // Secondary text that wraps.
    static QLabel *note(const QString &text = {});

private:
    int m_height;
    bool m_showing = true;
    QVBoxLayout *m_sections;
};

} // namespace tallyro::shell
