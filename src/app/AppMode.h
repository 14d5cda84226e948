#pragma once

#include <QString>

namespace tallyro::app {

// The top-level screen the main window shows.
struct AppMode {
    enum class Kind { unavailable, starting, onboarding, setup, example, tracking };

    Kind kind = Kind::starting;
    // Why the history could not be opened; empty for every other kind.
    QString message;

    static AppMode unavailable(QString why) { return {Kind::unavailable, std::move(why)}; }
    static AppMode starting() { return {Kind::starting, {}}; }
    static AppMode onboarding() { return {Kind::onboarding, {}}; }
    static AppMode setup() { return {Kind::setup, {}}; }
    static AppMode example() { return {Kind::example, {}}; }
    static AppMode tracking() { return {Kind::tracking, {}}; }

    bool is(Kind other) const { return kind == other; }

    bool operator==(const AppMode &) const = default;
};

} // namespace tallyro::app
