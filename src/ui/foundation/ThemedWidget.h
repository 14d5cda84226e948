#pragma once

#include "ui/foundation/Themed.h"

#include <QWidget>

namespace tallyro::ui {

// What assistive technology is told a themed widget is. Decorative widgets (bars, diamonds,
// tiles, dividers, drawings) are hidden from it: the text beside them carries the meaning.
enum class AccessibleKind { plain, decorative, text, heading, image, group };

// A plain themed widget that also tells assistive technology what kind of view it is.
class ThemedWidget : public Themed<QWidget>
{
    Q_OBJECT

public:
    explicit ThemedWidget(QWidget *parent = nullptr,
                          AccessibleKind accessibleKind = AccessibleKind::plain);

    AccessibleKind accessibleKind() const { return m_accessibleKind; }

private:
    AccessibleKind m_accessibleKind;
};

} // namespace tallyro::ui
