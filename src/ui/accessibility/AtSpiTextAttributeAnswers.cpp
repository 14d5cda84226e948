/*
 * Looks at the run the text reports around the offset before Qt answers. Where that run is empty,
 * the program answers itself: the whole text as one run with an empty attribute map, or an empty
 * value for a single attribute.
 */
#include "ui/accessibility/AtSpiTextAttributeAnswers.h"

#include <QAccessible>
#include <QDBusMetaType>
#include <QMap>

namespace tallyro::ui {

namespace {

// Attributes by name, as the bus carries them.
using Attributes = QMap<QString, QString>;

QVariant noAttributes()
{
    // The map type must be known to Qt's D-Bus marshalling before a reply carries it; the static
    // makes the registration happen once.
    static const bool registered = [] {
        qDBusRegisterMetaType<Attributes>();
        return true;
    }();
    Q_UNUSED(registered);
    return QVariant::fromValue(Attributes());
}

bool tellsOwnRun(QAccessibleTextInterface &text, int offset)
{
    int start = 0;
    int end = 0;
    text.attributes(offset, &start, &end);
    // A run that is reported has at least one character; an empty one, such as 0 to 0, means the
    // text tells no runs.
    return start < end;
}

} // namespace

AtSpiAnswer answerTextAttributes(const AtSpiRequest &request, QAccessibleTextInterface &text)
{
    const QString &member = request.member;
    const bool asksRun =
        member == QLatin1String("GetAttributeRun") || member == QLatin1String("GetAttributes");
    if (!asksRun && member != QLatin1String("GetAttributeValue"))
        return std::nullopt;
    const int offset = request.arguments.at(0).toInt();
    if (tellsOwnRun(text, offset))
        return std::nullopt;
    if (!asksRun)
        return QVariantList{QString()};
    const int length = text.characterCount();
    // An offset equal to the length still falls in the one run: with 5 characters, offset 5
    // answers 0 to 5, while offset 6 or -1 answers no run, -1 to -1.
    if (offset < 0 || offset > length)
        return QVariantList{noAttributes(), -1, -1};
    return QVariantList{noAttributes(), 0, length};
}

} // namespace tallyro::ui
