#pragma once

#include "ui/foundation/StyledText.h"

namespace tallyro::ui {

// One line of styled text that yields its width: cut with an ellipsis (in the middle for
// paths, so both ends stay visible) when it is given less than its natural width.
class ElidedText : public StyledText
{
    Q_OBJECT

public:
    ElidedText(const QString &text, TLText style, Qt::TextElideMode mode,
               QWidget *parent = nullptr, AccessibleKind accessibleKind = AccessibleKind::text);

    QString displayedText() const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    Qt::TextElideMode m_mode;
};

} // namespace tallyro::ui
