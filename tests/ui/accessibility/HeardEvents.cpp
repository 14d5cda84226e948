/*
 * Records each accessibility update that reaches Qt's installed handler, as its event type and the
 * id of the interface it names, in one list shared by the whole test program. Before any test, a
 * global gtest environment installs the recorder and then calls serveAssistiveTechnology(). tell()
 * passes an event straight to whichever handler is installed at that moment. takeHeard() returns
 * what has been collected and empties the list, so each test reads only the events since its last
 * call.
 */
#include "HeardEvents.h"

#include "ui/accessibility/AssistiveTechnology.h"

#include <gtest/gtest.h>

#include <utility>

namespace tallyro::ui::HeardEvents {

namespace {

QList<Heard> &heard()
{
    static QList<Heard> events;
    return events;
}

void hear(QAccessibleEvent *event)
{
    QAccessibleInterface *named = event->accessibleInterface();
    // An event that names no interface is recorded with id 0.
    heard() << Heard{event->type(), named ? QAccessible::uniqueId(named) : 0};
}

class ServedAsAtStart final : public testing::Environment
{
public:
    void SetUp() override
    {
        QAccessible::installUpdateHandler(hear);
        serveAssistiveTechnology();
    }
};

[[maybe_unused]] const testing::Environment *const served =
    testing::AddGlobalTestEnvironment(new ServedAsAtStart);

} // namespace

void tell(QAccessibleEvent &event)
{
    // installUpdateHandler returns the handler it replaces, so reading the current one means
    // swapping in null and restoring it on the next line.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(installed);
    // Qt applies a change of a view's rows to the view's interface before any handler.
    if (event.type() == QAccessible::TableModelChanged) {
        if (QAccessibleInterface *changed = event.accessibleInterface(); changed
            && changed->tableInterface())
            changed->tableInterface()->modelChange(
                static_cast<QAccessibleTableModelChangeEvent *>(&event));
    }
    installed(&event);
}

void PrintTo(const Heard &heard, std::ostream *out)
{
    QAccessibleInterface *named = QAccessible::accessibleInterface(heard.named);
    *out << heard.type << " of "
         << (named ? named->text(QAccessible::Name).toStdString() : std::string("nothing"));
}

QList<Heard> takeHeard()
{
    // The collected list is returned and an empty one is left in its place.
    return std::exchange(heard(), {});
}

} // namespace tallyro::ui::HeardEvents
