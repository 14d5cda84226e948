/*
 * Keeps a combo box in step with the model. `rebuild` refills the rows from the history,
 * `showScope` selects the row whose scope equals the model's, and `choose` sends the user's pick
 * back as the new scope. `m_items` holds the rows in combo box order, separators included, so a
 * row index is also an index into `m_items`.
 */
#include "ui/frame/ScopePicker.h"

#include "app/AppModel.h"

#include <QSignalBlocker>

namespace tallyro::ui {

ScopePicker::ScopePicker(app::AppModel &model, QWidget *parent)
    : PopUpMenu(parent), m_model(model)
{
    setObjectName(QStringLiteral("scopePicker"));
    setAccessibleName(tr("Locations"));
    setToolTip(tr("Choose which included locations to show"));
    connect(&model, &app::AppModel::historyChanged, this, &ScopePicker::rebuild);
    connect(&model, &app::AppModel::scopeChanged, this, &ScopePicker::showScope);
    connect(this, &QComboBox::activated, this, &ScopePicker::choose);
    rebuild();
}

void ScopePicker::rebuild()
{
    // Signals stay blocked while the box is cleared and refilled, so no activation or index change
    // fires while the rows and `m_items` disagree.
    const QSignalBlocker blocker(this);
    m_items = scopeMenuItems(m_model.history());
    clear();
    for (const ScopeMenuItem &item : m_items) {
        if (item.isDivider())
            insertSeparator(count());
        else
            addItem(item.title);
    }
    showScope();
}

void ScopePicker::showScope()
{
    const QSignalBlocker blocker(this);
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        if (m_items[index].scope == m_model.scope()) {
            setCurrentIndex(static_cast<int>(index));
            return;
        }
    }
    // When no item's scope matches the model's, the box shows no selection.
    setCurrentIndex(-1);
}

void ScopePicker::choose(int index)
{
    // An index outside `m_items`, or a divider, whose scope is absent, leaves the model unchanged.
    if (index < 0 || static_cast<std::size_t>(index) >= m_items.size())
        return;
    if (const auto &scope = m_items[static_cast<std::size_t>(index)].scope)
        m_model.setScope(*scope);
}

} // namespace tallyro::ui
