#pragma once

#include <QWidget>

#include <vector>

namespace tallyro::app {
class AppModel;
}

namespace tallyro::ui {

class NavigationItem;

// The five pages side by side; clicking one shows it, and the model's page is marked.
class NavigationStrip final : public QWidget
{
    Q_OBJECT

public:
    explicit NavigationStrip(app::AppModel &model, QWidget *parent = nullptr);

    const std::vector<NavigationItem *> &items() const { return m_items; }

private:
    void showDestination();

    app::AppModel &m_model;
    std::vector<NavigationItem *> m_items;
};

} // namespace tallyro::ui
