/*
 * Carries a ViewEnvironment from window roots down to themed views. applyEnvironment() pushes it
 * to every existing themed view under a root and stores it on the root as a property. Views added
 * later pull it in inheritEnvironment(), from the nearest ancestor that is a themed view with an
 * environment or that holds the property. setEnvironment() calls environmentChanged() only when
 * the value differs.
 */
#include "ui/foundation/ThemedView.h"

#include "ui/foundation/OwnAccessibility.h"

#include <QVariant>
#include <QWidget>

namespace tallyro::ui {

namespace {

// Where a root that is not itself a themed view keeps the environment applied to it.
const char *const environmentProperty = "tallyroViewEnvironment";

} // namespace

ThemedView::ThemedView()
{
    // Before any interface of a themed view is asked for.
    installOwnAccessibility();
}

void ThemedView::setEnvironment(const ViewEnvironment &environment)
{
    // The view is marked as set even when the value equals the default, so a later
    // inheritEnvironment() cannot override an explicit setting.
    m_hasEnvironment = true;
    if (m_environment == environment)
        return;
    m_environment = environment;
    environmentChanged();
}

void ThemedView::inheritEnvironment(const QWidget &self)
{
    if (m_hasEnvironment)
        return;
    // The walk stops at the first ancestor that has an environment, so the nearest one wins. If
    // none has one, the view stays unmarked and tries again on its next polish or show.
    for (const QWidget *ancestor = self.parentWidget(); ancestor;
         ancestor = ancestor->parentWidget()) {
        if (const auto *view = dynamic_cast<const ThemedView *>(ancestor);
            view && view->m_hasEnvironment) {
            setEnvironment(view->m_environment);
            return;
        }
        const QVariant stored = ancestor->property(environmentProperty);
        if (stored.canConvert<ViewEnvironment>()) {
            setEnvironment(stored.value<ViewEnvironment>());
            return;
        }
    }
}

void applyEnvironment(QWidget *root, const ViewEnvironment &environment)
{
    // Kept on the root so that views added under it later can inherit it.
    root->setProperty(environmentProperty, QVariant::fromValue(environment));
    if (auto *view = dynamic_cast<ThemedView *>(root))
        view->setEnvironment(environment);
    // findChildren searches recursively by default, so themed views at any depth are reached.
    for (QWidget *child : root->findChildren<QWidget *>()) {
        if (auto *view = dynamic_cast<ThemedView *>(child))
            view->setEnvironment(environment);
    }
}

void shareEnvironment(const ThemedView &owner, QWidget *root)
{
    if (owner.hasEnvironment())
        applyEnvironment(root, owner.environment());
}

} // namespace tallyro::ui
