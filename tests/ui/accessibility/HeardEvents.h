#pragma once

#include <QAccessible>
#include <QList>

#include <ostream>

namespace tallyro::ui {

// What a screen reader would be told, as it reaches the platform: the program's own service
// of assistive technology is installed in front of it once, before any test, as the program
// installs it at start.
namespace HeardEvents {

struct Heard {
    QAccessible::Event type;
    // The interface the event names, by its id: the view's own or a row's.
    QAccessible::Id named;

    bool operator==(const Heard &) const = default;
};

// As a failed expectation prints it: the event and the name of what it names.
void PrintTo(const Heard &heard, std::ostream *out);

// Hands `event` to what is installed, as Qt does with an event of a view while a screen
// reader listens (the tests run with none).
void tell(QAccessibleEvent &event);

// What reached the platform since the last call, and forgets it.
QList<Heard> takeHeard();

} // namespace HeardEvents

} // namespace tallyro::ui
