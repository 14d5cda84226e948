/*
 * A CapsText in the section text style that presents itself to assistive technology as a heading.
 */
#include "ui/foundation/SectionTitle.h"

namespace tallyro::ui {

SectionTitle::SectionTitle(const QString &title, QWidget *parent)
    : CapsText(title, TLText::section, parent, AccessibleKind::heading)
{
}

} // namespace tallyro::ui
