#pragma once

#include "ui/foundation/ThemedWidget.h"

class QHBoxLayout;

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class BrandLockup;
class NavigationMenu;
class NavigationStrip;

// The strip across the top of the main window: the brand and the five pages, or the "Go to"
// menu when the pages do not fit beside the brand at their ideal width.
class NavigationBand final : public ThemedWidget
{
    Q_OBJECT

public:
    enum class Arrangement { strip, menu };

    static constexpr int sidePadding = 32;
    static constexpr int spacing = 24;
    static constexpr int minimumHeight = 46;

    explicit NavigationBand(app::AppModel &model, QWidget *parent = nullptr);

    Arrangement arrangement() const { return m_arrangement; }
    NavigationStrip *strip() const { return m_strip; }
    NavigationMenu *menu() const { return m_menu; }

    // The arrangement of a band of the given width.
    Arrangement arrangementFor(int width) const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void environmentChanged() override;

private:
    void arrange();

    BrandLockup *m_lockup;
    NavigationStrip *m_strip;
    NavigationMenu *m_menu;
    Arrangement m_arrangement = Arrangement::strip;
};

} // namespace tallyro::ui
