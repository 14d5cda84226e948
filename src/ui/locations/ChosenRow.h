#pragma once

#include "history/LocationRecord.h"
#include "ui/foundation/ThemedWidget.h"

#include <functional>

namespace tallyro::ui {

class SymbolButton;

// A location chosen on the setup page: its glyph, name and path, and a button to remove it.
class ChosenRow final : public ThemedWidget
{
    Q_OBJECT
public:
    ChosenRow(const history::LocationRecord &record, std::function<void()> onRemove,
              QWidget *parent = nullptr);

    SymbolButton *removeButton() const { return m_remove; }

private:
    SymbolButton *m_remove;
};

} // namespace tallyro::ui
