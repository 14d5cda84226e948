/*
 * Builds a panel that explains unreadable folders: one wrapped paragraph in the secondary ink. The
 * paragraph comes from the static text(), so the sentence can be read without making the panel.
 */
#include "ui/locations/AccessGuidance.h"

#include "ui/locations/TextViews.h"

#include <QVBoxLayout>

namespace tallyro::ui {

AccessGuidance::AccessGuidance(QWidget *parent) : Panel(8, parent)
{
    setObjectName(QStringLiteral("accessGuidance"));
    column()->addWidget(wrappedText(text(), TLText::secondary, ThemeColor::inkSecondary()));
}

QString AccessGuidance::text()
{
    return tr("Some folders couldn't be read because their permissions don't let you open "
              "them. To include them, give your user read access to those folders, then "
              "check again.");
}

} // namespace tallyro::ui
