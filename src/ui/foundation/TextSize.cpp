/*
 * Maps the text-size setting to its font scale factor, and to and from the word it is stored as.
 * One table serves both directions, so the spellings always match.
 */
#include "ui/foundation/TextSize.h"

#include "history/StoredWords.h"

namespace tallyro::ui {

namespace {

constexpr history::StoredWordTable<TextSize, 3> textSizeWords{{
    {TextSize::standard, u"standard"},
    {TextSize::large, u"large"},
    {TextSize::extraLarge, u"extraLarge"},
}};

} // namespace

double textSizeFactor(TextSize size)
{
    // Body text of base size 13 becomes 14.56 at large and 16.25 at extra large.
    switch (size) {
    case TextSize::standard:
        return 1.0;
    case TextSize::large:
        return 1.12;
    case TextSize::extraLarge:
        return 1.25;
    }
    return 1.0;
}

QString textSizeRawValue(TextSize size)
{
    return history::storedWordIn(textSizeWords, size);
}

std::optional<TextSize> textSizeFromRawValue(const QString &rawValue)
{
    return history::valueForStoredWord(textSizeWords, rawValue);
}

} // namespace tallyro::ui
