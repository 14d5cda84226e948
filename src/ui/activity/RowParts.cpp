/*
 * Builds the small widgets explorer rows share: decorative styled labels, fixed-width columns
 * scaled by the text size, and a stretching name column with an elided name over an optional
 * second line.
 */
#include "ui/activity/RowParts.h"

#include "ui/activity/ElidedText.h"

#include <QBoxLayout>

namespace tallyro::ui::RowParts {

StyledText *quietText(const QString &text, TLText style, ThemeColor color)
{
    // Decorative, because the row's own spoken label already carries this text.
    auto *label = new StyledText(text, style, nullptr, AccessibleKind::decorative);
    label->setColor(color);
    return label;
}

QWidget *fixedColumn(QWidget *content, double width, double textScale, Qt::Alignment alignment)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content, 0, alignment);
    // Example: a width of 60 at a text scale of 1.5 gives a 90-pixel column; the int cast drops
    // any fraction.
    column->setFixedWidth(int(width * textScale));
    return column;
}

QWidget *nameColumn(const QString &first, TLText firstStyle, const QString &second)
{
    // Only a null string means no second line; an empty but non-null string still adds an empty
    // caption line.
    if (second.isNull())
        return nameColumn(first, firstStyle, static_cast<StyledText *>(nullptr));
    auto *place = new ElidedText(second, TLText::caption, Qt::ElideMiddle, nullptr,
                                 AccessibleKind::decorative);
    place->setColor(ThemeColor::inkSecondary());
    return nameColumn(first, firstStyle, place);
}

QWidget *nameColumn(const QString &first, TLText firstStyle, StyledText *second)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *name = new ElidedText(first, firstStyle, Qt::ElideMiddle, nullptr,
                                AccessibleKind::decorative);
    layout->addWidget(name);
    if (second)
        layout->addWidget(second);
    // Expanding horizontally, so this column takes the row's free width while fixed columns keep
    // theirs.
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return column;
}

} // namespace tallyro::ui::RowParts
