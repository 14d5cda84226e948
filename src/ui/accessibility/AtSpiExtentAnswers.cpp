/*
 * Answers Component and Text requests about where things lie, converting Qt's rectangles and
 * points with the coordinate helpers. `answerExtentRequest` picks a handler by interface name.
 * Each handler reads the coordinate type from the argument position its member puts it at. Any
 * member not handled gives no answer, which leaves it to Qt.
 */
#include "ui/accessibility/AtSpiExtentAnswers.h"

#include "ui/accessibility/AtSpiCoordinates.h"
#include "ui/accessibility/AtSpiObjectReference.h"

#include <QAccessible>

namespace tallyro::ui {

namespace {

const QLatin1StringView componentInterfaceName("org.a11y.atspi.Component");
const QLatin1StringView textInterfaceName("org.a11y.atspi.Text");

constexpr uint screenCoordinates = 0;

QPoint pointOf(const QVariantList &arguments)
{
    // Contains and GetAccessibleAtPoint both carry x and y first, with the coordinate type at
    // index 2.
    return {arguments.at(0).toInt(), arguments.at(1).toInt()};
}

// The innermost object at `point` inside `object`, as Qt looks for it: none where no child of
// `object` lies there.
QAccessibleInterface *innermostAt(QAccessibleInterface &object, QPoint point)
{
    QAccessibleInterface *found = nullptr;
    // `childAt` takes Qt's own pixels, so every level is asked with the same converted point. The
    // walk stops at the first level with no child there and returns the deepest object found.
    for (QAccessibleInterface *inside = object.childAt(point.x(), point.y()); inside;
         inside = inside->childAt(point.x(), point.y()))
        found = inside;
    return found;
}

AtSpiAnswer answerComponent(const AtSpiRequest &request)
{
    QAccessibleInterface &object = request.target;
    const QString &member = request.member;
    const QVariantList &arguments = request.arguments;
    if (member == QLatin1String("GetExtents")) // As one rectangle, "(iiii)".
        return QVariantList{atSpiRect(object, object.rect(), arguments.at(0).toUInt())};
    if (member == QLatin1String("GetPosition")) {
        const QRect extents = atSpiRect(object, object.rect(), arguments.at(0).toUInt());
        return QVariantList{extents.x(), extents.y()};
    }
    if (member == QLatin1String("GetSize")) {
        // GetSize reads no argument. Width and height don't change with the origin they are
        // measured from, so screen coordinates serve only to scale them.
        const QRect extents = atSpiRect(object, object.rect(), screenCoordinates);
        return QVariantList{extents.width(), extents.height()};
    }
    if (member == QLatin1String("Contains")) {
        const QRect extents = atSpiRect(object, object.rect(), arguments.at(2).toUInt());
        // The point is compared as sent, against extents already converted into the same
        // coordinate type, so the point itself needs no conversion.
        return QVariantList{extents.contains(pointOf(arguments))};
    }
    if (member == QLatin1String("GetAccessibleAtPoint")) {
        const QPoint point = qtPoint(object, pointOf(arguments), arguments.at(2).toUInt());
        // A point over no child answers with the reference to no object, not with an error.
        return QVariantList{QVariant::fromValue(atSpiReferenceTo(innermostAt(object, point)))};
    }
    return std::nullopt;
}

AtSpiAnswer answerText(const AtSpiRequest &request)
{
    QAccessibleTextInterface *text = request.target.textInterface();
    if (!text || request.member != QLatin1String("GetCharacterExtents"))
        return std::nullopt;
    // GetCharacterExtents carries the offset first and the coordinate type second. Its reply is
    // four separate integers, not one rectangle as in GetExtents.
    const int offset = request.arguments.at(0).toInt();
    const QRect extents =
        atSpiRect(request.target, text->characterRect(offset), request.arguments.at(1).toUInt());
    return QVariantList{extents.x(), extents.y(), extents.width(), extents.height()};
}

} // namespace

AtSpiAnswer answerExtentRequest(const AtSpiRequest &request)
{
    if (request.interfaceName == componentInterfaceName)
        return answerComponent(request);
    if (request.interfaceName == textInterfaceName)
        return answerText(request);
    return std::nullopt;
}

} // namespace tallyro::ui
