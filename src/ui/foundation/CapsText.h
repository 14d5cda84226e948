#pragma once

#include "ui/foundation/StyledText.h"

namespace tallyro::ui {

// Text shown in capitals by the locale's rules but announced as written, so that assistive
// technology reads words rather than a run of capitals.
class CapsText : public StyledText
{
    Q_OBJECT

public:
    CapsText(const QString &text, TLText style, QWidget *parent = nullptr,
             AccessibleKind accessibleKind = AccessibleKind::text);

    QString displayedText() const override;
};

} // namespace tallyro::ui
