#pragma once

#include "ui/foundation/ViewEnvironment.h"

#include <QColor>
#include <QFont>
#include <QMarginsF>

#include <optional>

namespace tallyro::ui {

struct ButtonState
{
    bool pressed = false;
    bool hovering = false;
    bool enabled = true;
};

enum class ButtonPlate { none, cutCorner, rectangle };

// How a button looks in one state; StyledButton paints it.
struct ButtonAppearance
{
    std::optional<QFont> font;        // absent: the label keeps its own font
    std::optional<QColor> labelColor; // absent: the label keeps its own colour
    QMarginsF padding;
    ButtonPlate plate = ButtonPlate::none;
    QColor plateFill = Qt::transparent;
    std::optional<QColor> border;
    double opacity = 1.0;
};

// The cut of the two action styles' plates.
inline constexpr double actionPlateCut = 7;

class ButtonStyle
{
public:
    virtual ~ButtonStyle() = default;

    virtual ButtonAppearance appearance(const ButtonState &state,
                                        const ViewEnvironment &environment) const = 0;
};

} // namespace tallyro::ui
