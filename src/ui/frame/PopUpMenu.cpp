/*
 * A combo box fixed at the size of its contents that takes the frame palette and body font from
 * the environment.
 */
#include "ui/frame/PopUpMenu.h"

#include "ui/foundation/TLText.h"
#include "ui/frame/FramePalette.h"

namespace tallyro::ui {

PopUpMenu::PopUpMenu(QWidget *parent) : Themed<QComboBox>(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Applies the current theme to a new menu before any change arrives.
    environmentChanged();
}

void PopUpMenu::environmentChanged()
{
    setPalette(framePalette(environment()));
    setFont(textFont(TLText::body, environment().textScale));
    Themed<QComboBox>::environmentChanged();
}

} // namespace tallyro::ui
