#include "ui/foundation/OneLineName.h"

#include <algorithm>

namespace tallyro::ui {

namespace {

constexpr char16_t controlPictures = 0x2400;
constexpr char16_t deletePicture = 0x2421;
constexpr char16_t newlinePicture = 0x2424;

// The picture of a character that would break or move the line, or the character itself.
QChar picture(QChar character)
{
    const char16_t code = character.unicode();
    // A newline reads better as the newline symbol than as the picture of a line feed, and
    // next line, line separator and paragraph separator break a line as a newline does.
    if (code == u'\n' || code == 0x85 || code == 0x2028 || code == 0x2029)
        return QChar(newlinePicture);
    if (code < 0x20)
        return QChar(char16_t(controlPictures + code));
    if (code == 0x7F)
        return QChar(deletePicture);
    return character;
}

} // namespace

QString oneLineName(const QString &name)
{
    const auto kept = [](QChar character) { return picture(character) == character; };
    // Almost every name is shown as it is, and then shares the stored text.
    if (std::all_of(name.begin(), name.end(), kept))
        return name;
    QString shown = name;
    for (QChar &character : shown)
        character = picture(character);
    return shown;
}

} // namespace tallyro::ui
