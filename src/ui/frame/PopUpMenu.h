#pragma once

#include "ui/foundation/Themed.h"

#include <QComboBox>

namespace tallyro::ui {

// A pop-up menu of the frame at its ideal size, in the window's colours and body text.
class PopUpMenu : public Themed<QComboBox>
{
    Q_OBJECT

public:
    explicit PopUpMenu(QWidget *parent = nullptr);

protected:
    void environmentChanged() override;
};

} // namespace tallyro::ui
