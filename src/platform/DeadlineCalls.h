#pragma once

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tallyro::platform {

// Asks file systems that may never answer (a FUSE daemon that stopped, a phone, a server
// that went away) and waits for them only up to a time limit. A thread blocked in such a
// system call can't be interrupted, so each file system is asked by a thread of its own,
// which takes its questions in turn and is left behind when one does not answer in time. A
// later question waits while an earlier one is still within the later one's limit, and its
// own limit counts from when its turn comes. Once a question has gone unanswered for longer
// than a later one's limit, that later one is answered "no answer" at once. So one hung file
// system keeps one thread, however often it is asked, a question that merely overlaps
// another is never taken for a hung one, and a question that is answered costs no thread.
class DeadlineCalls {
public:
    template<typename T>
    struct Call {
        // The file system asked; calls with equal keys never run at the same time.
        QString key;
        std::function<T()> ask;
    };

    // A file system's thread ends once it has been asked nothing for `idleWorkerLife`, and
    // once no copy of these calls is left to ask it.
    explicit DeadlineCalls(std::chrono::milliseconds limit,
                           std::chrono::milliseconds idleWorkerLife = std::chrono::minutes(1));

    std::chrono::milliseconds limit() const noexcept { return m_limit; }

    // Calls with another limit that take turns with these.
    DeadlineCalls withLimit(std::chrono::milliseconds limit) const;

    // Runs the calls side by side and waits for all of them, each no longer than its turn
    // and the limit. An answer that did not come in time, and a call that threw, are absent.
    // The calls must hold what they use: they may outlive this object.
    template<typename T>
    std::vector<std::optional<T>> ask(std::vector<Call<T>> calls) const;

private:
    class Workers;

    struct Question {
        QString key;
        std::function<void()> ask;
    };

    DeadlineCalls(std::chrono::milliseconds limit, std::shared_ptr<Workers> workers);

    // Whether each question's call ran to its end in time.
    std::vector<bool> askAll(std::vector<Question> questions) const;

    std::chrono::milliseconds m_limit;
    std::shared_ptr<Workers> m_workers;
};

template<typename T>
std::vector<std::optional<T>> DeadlineCalls::ask(std::vector<Call<T>> calls) const
{
    // Held by the question too: an answer that comes late lands where no one reads it.
    std::vector<std::shared_ptr<std::optional<T>>> answers;
    std::vector<Question> questions;
    answers.reserve(calls.size());
    questions.reserve(calls.size());
    for (Call<T> &call : calls) {
        auto answer = std::make_shared<std::optional<T>>();
        questions.push_back({std::move(call.key), [answer, ask = std::move(call.ask)] {
                                 answer->emplace(ask());
                             }});
        answers.push_back(std::move(answer));
    }
    const std::vector<bool> answered = askAll(std::move(questions));
    std::vector<std::optional<T>> values;
    values.reserve(answers.size());
    for (std::size_t index = 0; index < answers.size(); ++index)
        values.push_back(answered[index] ? std::move(*answers[index]) : std::nullopt);
    return values;
}

} // namespace tallyro::platform
