#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

class QAccessibleInterface;

namespace tallyro::ui {

// A request of an assistive technology to one accessible object, as the accessibility bus
// carries it: "GetTextAtOffset" of "org.a11y.atspi.Text", say, with the arguments Qt reads of
// the member, of their types.
struct AtSpiRequest {
    QAccessibleInterface &target;
    QString interfaceName;
    QString member;
    QVariantList arguments;
};

// The arguments of the reply when the program answers a request itself; none leaves the
// request to Qt's own answers.
using AtSpiAnswer = std::optional<QVariantList>;

} // namespace tallyro::ui
