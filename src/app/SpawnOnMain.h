#pragma once

#include <QMetaObject>

#include <utility>

namespace tallyro::app {

// Starts `start` (typically a function that begins a coroutine) on the next turn of the GUI
// thread's event loop rather than now, so that it runs after the current step. Nothing
// happens when `context` is gone by then.
template<typename Object, typename Start>
void spawnOnMain(Object *context, Start start)
{
    QMetaObject::invokeMethod(
        context, [start = std::move(start)]() mutable { start(); }, Qt::QueuedConnection);
}

} // namespace tallyro::app
