/*
 * Turns a location's stored status, or a failed check, into a Look: a word plus a dot colour and a
 * word colour. The constructor lays a Look out as a diamond dot followed by a caption word. look()
 * reuses word(), so the badge and a row's description use the same label.
 */
#include "ui/locations/StatusBadge.h"

#include "ui/foundation/DiamondDot.h"
#include "ui/locations/TextViews.h"

#include <QHBoxLayout>

namespace tallyro::ui {

StatusBadge::StatusBadge(const Look &shown, QWidget *parent) : ThemedWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The leading stretch pushes the dot and word to the trailing edge of whatever width the badge
    // is given.
    row->addStretch();
    row->addWidget(new DiamondDot(shown.dot, 5));
    auto *text = lineText(shown.word, TLText::caption, shown.wordColor);
    text->setObjectName(QStringLiteral("statusWord"));
    row->addWidget(text);
}

QString StatusBadge::word(history::LocationStatus status)
{
    using history::LocationStatus;
    switch (status) {
    case LocationStatus::active:
        return tr("Active");
    case LocationStatus::checking:
        return tr("Checking");
    case LocationStatus::paused:
        return tr("Paused");
    case LocationStatus::needsAccess:
        return tr("Needs access");
    case LocationStatus::disconnected:
        return tr("Disconnected");
    }
    // Reached only for a value outside the listed enumerators, which gets an empty word.
    return {};
}

StatusBadge::Look StatusBadge::look(history::LocationStatus status, bool notCheckedYet)
{
    using history::LocationStatus;
    switch (status) {
    case LocationStatus::active:
        // An active location that has never been checked says "Not checked yet" instead of
        // "Active", in the same colours.
        return {notCheckedYet ? tr("Not checked yet") : word(status),
                ThemeColor::reductionFill(), ThemeColor::ink()};
    case LocationStatus::checking:
        return {word(status), ThemeColor::reductionFill(), ThemeColor::ink()};
    case LocationStatus::paused:
        return {word(status), ThemeColor::inkSecondary(), ThemeColor::ink()};
    case LocationStatus::needsAccess:
    // Both states use the estimate dot and attention word colour, the same pair failedLook() uses.
    case LocationStatus::disconnected:
        return {word(status), ThemeColor::estimate(), ThemeColor::attention()};
    }
    // Reached only for a value outside the enumerators: paused colours with word()'s empty result.
    return {word(status), ThemeColor::inkSecondary(), ThemeColor::ink()};
}

StatusBadge::Look StatusBadge::failedLook()
{
    return {tr("Check failed"), ThemeColor::estimate(), ThemeColor::attention()};
}

} // namespace tallyro::ui
