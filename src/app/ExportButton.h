#pragma once

#include "ui/foundation/StyledButton.h"

namespace tallyro::app {

class AppModel;

// Proposes the statement of the day (or, with `period`, the trends period) on screen.
// Reads "Exporting…" and rests while a statement is being written.
class ExportButton final : public ui::StyledButton {
    Q_OBJECT
public:
    ExportButton(AppModel &model, bool period, QWidget *parent = nullptr);

private:
    void follow();

    AppModel &m_model;
};

} // namespace tallyro::app
