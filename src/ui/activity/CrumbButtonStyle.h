#pragma once

#include "ui/foundation/ButtonStyle.h"

namespace tallyro::ui {

// A crumb of the breadcrumbs: a plain text button in secondary ink, or, for the open level
// itself, in emphasised primary ink.
class CrumbButtonStyle : public ButtonStyle
{
public:
    explicit CrumbButtonStyle(bool isCurrent) : m_isCurrent(isCurrent) {}

    ButtonAppearance appearance(const ButtonState &state,
                                const ViewEnvironment &environment) const override;

private:
    bool m_isCurrent;
};

} // namespace tallyro::ui
