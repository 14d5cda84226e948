/*
 * Defines the palette as a value type holding hex colours for each appearance, with a named
 * constexpr constructor for each role. Callers pick a role such as ink() and resolve it against a
 * ViewEnvironment when they paint, so a change of scheme or contrast needs only a repaint. The
 * colour is never stored already resolved.
 */
#pragma once

#include "ui/foundation/ViewEnvironment.h"

#include <QColor>

#include <cstdint>
#include <optional>

namespace tallyro::ui {

// One colour of the palette: 0xRRGGBB values for the dark and the light appearance, and
// optionally for each with increased contrast.
struct ThemeColor
{
    // Values are given dark first, then light. A colour built from only two values looks the same
    // whether contrast is increased or not.
    constexpr ThemeColor(std::uint32_t dark, std::uint32_t light,
                         std::optional<std::uint32_t> darkIncreased = std::nullopt,
                         std::optional<std::uint32_t> lightIncreased = std::nullopt)
        : dark(dark), light(light), darkIncreased(darkIncreased), lightIncreased(lightIncreased)
    {
    }

    std::uint32_t dark;
    std::uint32_t light;
    std::optional<std::uint32_t> darkIncreased;
    std::optional<std::uint32_t> lightIncreased;

    // The defaulted equality compares all four fields, including whether each optional value is
    // present.
    bool operator==(const ThemeColor &) const = default;

    // The 0xRRGGBB value that applies in an environment.
    std::uint32_t value(const ViewEnvironment &environment) const;
    // The opaque colour in an environment, or the colour at an opacity.
    QColor resolve(const ViewEnvironment &environment, double opacity = 1.0) const;

    static constexpr ThemeColor ink() { return {0xECEEE8, 0x172C35}; }
    static constexpr ThemeColor inkSecondary()
    {
        // Of the roles listed here, only inkSecondary and rule carry increased-contrast values.
        return {0x9AAEB7, 0x4C5E63, 0xC3D1D7, 0x3E5156};
    }
    static constexpr ThemeColor rule() { return {0x2A404A, 0xBECAC8, 0x4A6672, 0x8EA3A1}; }
    static constexpr ThemeColor surfaceRaised() { return {0x11232D, 0xF4F3ED}; }
    static constexpr ThemeColor surfaceHover() { return {0x1B323C, 0xDFE3DF}; }
    static constexpr ThemeColor groundWindow() { return {0x0C1821, 0xE9E9E2}; }
    static constexpr ThemeColor groundBar() { return {0x0B161F, 0xEDEEE7}; }
    // A role with the same value in both appearances, like this one, does not change with the
    // scheme.
    static constexpr ThemeColor growthFill() { return {0xFF6270, 0xFF6270}; }
    static constexpr ThemeColor reductionFill() { return {0x83D4C5, 0x83D4C5}; }
    static constexpr ThemeColor growthInk() { return {0xFF7D87, 0xB52C3C}; }
    static constexpr ThemeColor reductionInk() { return {0x95DCCF, 0x246F63}; }
    static constexpr ThemeColor attention() { return {0xFFB882, 0x9C4819}; }
    static constexpr ThemeColor estimate() { return {0xFFAE70, 0xFFAE70}; }
    static constexpr ThemeColor brand() { return {0xFF4655, 0xFF4655}; }
    static constexpr ThemeColor accent() { return {0xFF6875, 0xBD2334}; }
    static constexpr ThemeColor slate() { return {0x44626B, 0x789A95}; }
    static constexpr ThemeColor illustrationTop() { return {0x1C3945, 0xDBE4DF}; }
    static constexpr ThemeColor illustrationSide() { return {0x10232E, 0xB2C5C0}; }
};

} // namespace tallyro::ui
