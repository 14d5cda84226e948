#pragma once

#include "platform/DeadlineCalls.h"
#include "platform/StuckDevices.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tallyro::history {

// The devices whose file systems a walk gave up on while a thread of it was still inside a
// call. No walk starts on such a device until that thread has come back, so one stuck file
// system keeps the threads of one walk at most, however often it is checked; and no drive
// look-up waits for it meanwhile (see platform::StuckDevices).
class SilentDevices {
public:
    // How long a file system may give a walk no answer before it counts as stopped: a drive
    // that spins up or a busy network share answers well within it.
    static constexpr std::chrono::milliseconds silenceLimit{30'000};

    // Keeps its device marked until it goes.
    using Mark = platform::StuckDevices::Mark;

    static bool contains(std::uint64_t device) { return platform::StuckDevices::contains(device); }

    // Asks on a thread of its own, waiting no longer than `limit`. A call left behind keeps
    // `device`, when given, marked until it returns. It must hold what it uses.
    template<typename T>
    static std::optional<T> ask(std::optional<std::uint64_t> device,
                                std::chrono::milliseconds limit, std::function<T()> question);
};

template<typename T>
std::optional<T> SilentDevices::ask(std::optional<std::uint64_t> device,
                                    std::chrono::milliseconds limit,
                                    std::function<T()> question)
{
    // Held by the call: the mark put in it when the call is given up goes when it returns.
    struct LeftBehind {
        std::unique_ptr<Mark> mark;
    };
    const auto leftBehind = std::make_shared<LeftBehind>();
    std::optional<T> answer =
        platform::DeadlineCalls(limit)
            .ask<T>({{QString(), [leftBehind, question = std::move(question)] {
                          return question();
                      }}})
            .front();
    if (!answer && device)
        leftBehind->mark = std::make_unique<Mark>(*device);
    return answer;
}

} // namespace tallyro::history
