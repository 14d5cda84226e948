#include "ui/foundation/ThemedView.h"

#include <QWidget>

namespace tallyro::ui {

void ThemedView::setEnvironment(const ViewEnvironment &environment)
{
    if (m_environment == environment)
        return;
    m_environment = environment;
    environmentChanged();
}

void applyEnvironment(QWidget *root, const ViewEnvironment &environment)
{
    if (auto *view = dynamic_cast<ThemedView *>(root))
        view->setEnvironment(environment);
    for (QWidget *child : root->findChildren<QWidget *>()) {
        if (auto *view = dynamic_cast<ThemedView *>(child))
            view->setEnvironment(environment);
    }
}

} // namespace tallyro::ui
