#pragma once

#include "ui/foundation/ThemedView.h"

#include <QWidget>

namespace tallyro::ui {

// What assistive technology is told a themed widget is. Decorative widgets (bars, diamonds,
// tiles, dividers, drawings) are hidden from it: the text beside them carries the meaning.
enum class AccessibleKind { plain, decorative, text, heading, image, group };

// A plain widget that paints from its environment; a change re-measures and repaints it.
class ThemedWidget : public QWidget, public ThemedView
{
    Q_OBJECT

public:
    explicit ThemedWidget(QWidget *parent = nullptr,
                          AccessibleKind accessibleKind = AccessibleKind::plain);

    AccessibleKind accessibleKind() const { return m_accessibleKind; }

protected:
    void environmentChanged() override;
    bool event(QEvent *event) override;

private:
    AccessibleKind m_accessibleKind;
};

} // namespace tallyro::ui
