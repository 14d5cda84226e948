#pragma once

#include "ui/foundation/StyledText.h"

#include <cstdint>

namespace tallyro::ui {

// A size change with its sign: "+" and the growth ink for space added, a minus sign and the
// reduction ink for space freed, no sign and ink for no change. Announced in words.
class SignedBytes : public StyledText
{
    Q_OBJECT

public:
    SignedBytes(std::int64_t bytes, TLText style, QWidget *parent = nullptr);

    void setBytes(std::int64_t bytes);

    static QString signedText(std::int64_t bytes);
    static ThemeColor signedColor(std::int64_t bytes);
};

} // namespace tallyro::ui
