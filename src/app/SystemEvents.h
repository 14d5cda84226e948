#pragma once

#include <QObject>

namespace tallyro::app {

// The system notices the model reacts to, delivered on the GUI thread. This base class
// never emits on its own (tests emit its signals); LinuxSystemEvents watches the system.
class SystemEvents : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void dayChanged();
    void timeZoneChanged();
    void woke();
    void mounted();
    void unmounted();
};

} // namespace tallyro::app
