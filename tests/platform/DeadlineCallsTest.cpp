/*
 * Tests DeadlineCalls, which runs a batch of calls, each tagged with a file-system key, on threads
 * kept one per key. It returns the answers in batch order, with an empty answer for a call that
 * threw or ran past the time limit. HungCall builds calls that block until the test releases them.
 * Askers records which thread answered each key. Thread counts and thread endings are read from
 * /proc/self/task. Together the tests cover the limit, not asking a blocked key again, questions
 * queued per key, per-question limits, one thread per key, and threads ending when idle or when
 * the last copy of DeadlineCalls goes away.
 */
#include "platform/DeadlineCalls.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace tallyro::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A file system that answers only once the test lets it, counting how often it was asked.
struct HungCall {
    // These are shared, so the copies held inside a call still work after the HungCall itself is
    // destroyed.
    std::shared_ptr<std::promise<void>> answer = std::make_shared<std::promise<void>>();
    std::shared_future<void> answered = answer->get_future().share();
    std::shared_ptr<std::atomic<int>> asked = std::make_shared<std::atomic<int>>(0);

    // Each call adds one to the counter, blocks until answer is set, and then returns 2.
    DeadlineCalls::Call<int> call(const QString &key) const
    {
        return {key, [answered = answered, asked = asked] {
                    ++*asked;
                    answered.wait();
                    return 2;
                }};
    }
    // Releasing on destruction lets a blocked call return; tests reset their HungCall for exactly
    // this.
    ~HungCall() { answer->set_value(); }
};

int threadCount()
{
    // Each entry under /proc/self/task is one thread of this process.
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

long threadId()
{
    // The kernel's thread id, which matches the entry names under /proc/self/task.
    return ::syscall(SYS_gettid);
}

// The threads that asked each file system, and the most threads the process had meanwhile.
struct Askers {
    std::mutex mutex;
    std::map<QString, std::set<long>> byKey;
    int mostThreads = 0;

    DeadlineCalls::Call<int> call(const QString &key, int answer)
    {
        // The lambda captures this, so the Askers must outlive every call made from it.
        return {key, [this, key, answer] {
                    // The count is taken while the call runs, so mostThreads records how many
                    // threads were alive during answering.
                    const int threads = threadCount();
                    const std::lock_guard lock(mutex);
                    byKey[key].insert(threadId());
                    mostThreads = std::max(mostThreads, threads);
                    return answer;
                }};
    }
};

// Waits a few seconds at most for a condition that comes about by itself.
template<typename Condition>
bool comesAbout(Condition condition)
{
    // Polls every 10 ms and gives up after 5 s.
    for (const Clock::time_point end = Clock::now() + 5s; Clock::now() < end;) {
        if (condition())
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

bool threadEnds(long thread)
{
    // A thread has ended once its folder under /proc/self/task is gone.
    const std::filesystem::path task = "/proc/self/task/" + std::to_string(thread);
    return comesAbout([&task] { return !std::filesystem::exists(task); });
}

TEST(DeadlineCallsTest, KeepsTheAnswersThatCameInTimeAndGivesUpOnTheOthersAtTheLimit)
{
    const DeadlineCalls calls(200ms);
    const HungCall hung;
    const Clock::time_point start = Clock::now();
    const std::vector<std::optional<int>> answers = calls.ask<int>({
        {QStringLiteral("fast"), [] { return 1; }},
        hung.call(QStringLiteral("hung")),
        {QStringLiteral("failing"), []() -> int { throw std::runtime_error("EIO"); }},
    });
    const auto waited = Clock::now() - start;

    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], 1);
    EXPECT_FALSE(answers[1]) << "no answer within the limit";
    EXPECT_FALSE(answers[2]) << "a call that threw";
    // The batch waits out the whole limit for the hung call. The 2 s bound shows that it then
    // returns without waiting for the hung call itself.
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 2s);
}

TEST(DeadlineCallsTest, AFileSystemStillBlockedIsNotAskedAgainUntilItAnswers)
{
    const DeadlineCalls calls(100ms);
    auto hung = std::make_unique<HungCall>();
    const std::shared_ptr<std::atomic<int>> asked = hung->asked;
    // The first question waits the full 100 ms and gives up, which leaves phone blocked.
    EXPECT_FALSE(calls.ask<int>({hung->call(QStringLiteral("phone"))}).front());

    const Clock::time_point start = Clock::now();
    // Phone is still blocked, so its call is neither run again nor waited for.
    EXPECT_FALSE(calls.ask<int>({hung->call(QStringLiteral("phone"))}).front());
    EXPECT_LT(Clock::now() - start, 100ms) << "answered at once, without waiting";
    EXPECT_EQ(*asked, 1) << "no second thread left behind";
    // A different key is answered normally while phone hangs.
    EXPECT_EQ(calls.ask<int>({{QStringLiteral("disk"), [] { return 3; }}}).front(), 3);

    // Once the first call has returned, the file system is asked again.
    hung.reset();
    std::optional<int> answer;
    // The released thread needs a moment to return, and phone answers empty until it does, so the
    // loop retries for up to 5 s.
    for (const Clock::time_point end = Clock::now() + 5s; !answer && Clock::now() < end;)
        answer = calls.ask<int>({{QStringLiteral("phone"), [] { return 4; }}}).front();
    EXPECT_EQ(answer, 4);
}

TEST(DeadlineCallsTest, AQuestionThatOverlapsAnotherStillWithinTheLimitWaitsForItsTurn)
{
    const DeadlineCalls calls(30s);
    auto slow = std::make_unique<HungCall>();
    const std::shared_ptr<std::atomic<int>> asked = slow->asked;
    // The call is copied into the lambda so this thread can release the HungCall later.
    auto first = std::async(std::launch::async, [&calls, call = slow->call(QStringLiteral("disk"))] {
        return calls.ask<int>({call}).front();
    });
    // Spins until the slow call is running, so the second question is sure to overlap it.
    while (*asked == 0)
        std::this_thread::yield();
    auto second = std::async(std::launch::async, [&calls] {
        return calls.ask<int>({{QStringLiteral("disk"), [] { return 5; }}}).front();
    });
    // The first question is still within its 30 s limit, so the second waits behind it instead of
    // being answered empty.
    EXPECT_EQ(second.wait_for(200ms), std::future_status::timeout) << "waits for its turn";
    slow.reset();

    EXPECT_EQ(first.get(), 2);
    EXPECT_EQ(second.get(), 5) << "not taken for a hung file system";
}

// Two questions that each take most of the limit, asked one right after the other: the
// second waits for the first, and its own limit counts from when it is asked.
TEST(DeadlineCallsTest, AQuestionThatWaitedItsTurnStillHasItsWholeLimit)
{
    const DeadlineCalls calls(1500ms);
    // Each answer takes 1000 ms of a 1500 ms limit. The second question is posted at about 100 ms,
    // starts at about 1000 ms and answers at about 2000 ms, which is 1900 ms after posting. Its
    // answer is still expected, so the time it spent waiting its turn does not use up its limit.
    const auto slowAnswer = [&calls](int answer) {
        return calls
            .ask<int>({{QStringLiteral("disk"), [answer] {
                            std::this_thread::sleep_for(1000ms);
                            return answer;
                        }}})
            .front();
    };
    auto first = std::async(std::launch::async, slowAnswer, 1);
    std::this_thread::sleep_for(100ms);
    auto second = std::async(std::launch::async, slowAnswer, 2);

    EXPECT_EQ(first.get(), 1);
    EXPECT_EQ(second.get(), 2) << "taken for a file system that does not answer";
}

// A question with a shorter limit gives up on a file system that has kept another question
// longer than that limit, while the other still waits for its answer.
TEST(DeadlineCallsTest, AShorterLimitGivesUpOnAQuestionALongerOneStillWaitsFor)
{
    const DeadlineCalls patient(30s);
    // The copy has another limit but shares the same per-key state, as the last test shows for
    // disk's thread.
    const DeadlineCalls impatient = patient.withLimit(200ms);
    auto slow = std::make_unique<HungCall>();
    const std::shared_ptr<std::atomic<int>> asked = slow->asked;
    auto first = std::async(std::launch::async,
                            [&patient, call = slow->call(QStringLiteral("disk"))] {
                                return patient.ask<int>({call}).front();
                            });
    while (*asked == 0)
        std::this_thread::yield();

    const Clock::time_point start = Clock::now();
    // The impatient question waits at most its own 200 ms behind the hung call and then gives up,
    // while the patient question keeps waiting.
    EXPECT_FALSE(impatient.ask<int>({{QStringLiteral("disk"), [] { return 5; }}}).front());
    EXPECT_LT(Clock::now() - start, 2s);
    slow.reset();
    EXPECT_EQ(first.get(), 2);
}

TEST(DeadlineCallsTest, AnsweredQuestionsAreAskedByOneThreadPerFileSystem)
{
    const DeadlineCalls calls(30s);
    const QString keys[] = {QStringLiteral("disk"), QStringLiteral("share"),
                            QStringLiteral("phone")};
    const int before = threadCount();
    Askers askers;
    // Several callers at once, each asking every file system a batch at a time.
    const auto askMany = [&calls, &keys, &askers](int caller) {
        for (int round = 0; round < 50; ++round) {
            std::vector<DeadlineCalls::Call<int>> batch;
            for (const QString &key : keys)
                batch.push_back(askers.call(key, caller));
            for (const std::optional<int> &answer : calls.ask(std::move(batch)))
                EXPECT_EQ(answer, caller);
        }
    };
    std::vector<std::future<void>> callers;
    for (int caller = 0; caller < 4; ++caller)
        callers.push_back(std::async(std::launch::async, askMany, caller));
    for (std::future<void> &caller : callers)
        caller.get();

    // Across 4 callers and 50 rounds, each key must have been served by a single thread.
    for (const QString &key : keys)
        EXPECT_EQ(askers.byKey[key].size(), 1u) << qPrintable(key);
    // At most the 4 caller threads plus one thread for each of the 3 keys, above the starting
    // count.
    EXPECT_LE(askers.mostThreads, before + 4 + 3) << "the callers and one thread per key";
    // Once the callers have ended, only the 3 per-key threads may remain.
    EXPECT_TRUE(comesAbout([before] { return threadCount() <= before + 3; }))
        << "one thread per key is kept";
}

TEST(DeadlineCallsTest, AHungFileSystemKeepsOneThreadHoldsUpNoOtherAndIsAskedByItOnceItAnswers)
{
    const DeadlineCalls calls(100ms);
    const int before = threadCount();
    Askers askers;
    auto answer = std::make_shared<std::promise<void>>();
    auto stuckOn = std::make_shared<std::promise<long>>();
    const DeadlineCalls::Call<int> hung{QStringLiteral("share"),
                                        [answered = answer->get_future().share(), stuckOn] {
                                            stuckOn->set_value(threadId());
                                            answered.wait();
                                            return 2;
                                        }};
    for (int round = 0; round < 5; ++round) {
        // Share hangs in round 0. In later rounds it must not be asked, since its thread is still
        // stuck.
        const std::vector<std::optional<int>> answers =
            calls.ask<int>({round == 0 ? hung : askers.call(QStringLiteral("share"), 2),
                            askers.call(QStringLiteral("disk"), 3)});
        EXPECT_FALSE(answers[0]);
        EXPECT_EQ(answers[1], 3);
    }
    EXPECT_EQ(askers.byKey.count(QStringLiteral("share")), 0u) << "not asked while it hangs";
    // Only the stuck share thread and the disk thread are added.
    EXPECT_LE(threadCount(), before + 2);

    answer->set_value();
    std::optional<int> answered;
    for (const Clock::time_point end = Clock::now() + 5s; !answered && Clock::now() < end;)
        answered = calls.ask<int>({askers.call(QStringLiteral("share"), 4)}).front();
    EXPECT_EQ(answered, 4);
    // After the release, share is answered only by the thread that hung in round 0.
    EXPECT_EQ(askers.byKey[QStringLiteral("share")], std::set<long>{stuckOn->get_future().get()})
        << "the thread that hung goes on serving its file system";
    EXPECT_LE(threadCount(), before + 2);
}

TEST(DeadlineCallsTest, IdleThreadsEndAndAQuestionPostedAsOneEndsIsStillAnswered)
{
    Askers askers;
    // Going by the test's name, the second argument is how long a thread stays idle before it
    // ends; at 1 ms the threads end almost at once.
    const DeadlineCalls calls(30s, 1ms);
    for (int round = 0; round < 300; ++round) {
        EXPECT_EQ(calls.ask<int>({askers.call(QStringLiteral("disk"), round)}).front(), round);
        // Around the moment the thread decides it has been idle long enough.
        std::this_thread::sleep_for(std::chrono::microseconds(round % 7 * 250));
    }
    // More than one thread answering disk shows that threads ended while idle and new ones were
    // started.
    EXPECT_GT(askers.byKey[QStringLiteral("disk")].size(), 1u) << "ended while idle";
    for (const long thread : askers.byKey[QStringLiteral("disk")])
        EXPECT_TRUE(threadEnds(thread));
}

TEST(DeadlineCallsTest, ThreadsAreKeptWhileACopyCanAskAndEndOnceNoneIsLeft)
{
    Askers askers;
    // Wrapped in optional so the object can be destroyed partway through the test.
    std::optional<DeadlineCalls> calls(std::in_place, 30s);
    calls->ask<int>({askers.call(QStringLiteral("disk"), 1),
                     askers.call(QStringLiteral("share"), 2)});
    // The temporary copy made by withLimit asks through the same disk thread, and it is destroyed
    // before the next line.
    calls->withLimit(1s).ask<int>({askers.call(QStringLiteral("disk"), 3)});
    calls->ask<int>({askers.call(QStringLiteral("disk"), 4)});
    EXPECT_EQ(askers.byKey[QStringLiteral("disk")].size(), 1u);

    // With the last copy gone, every per-key thread must end.
    calls.reset();
    for (const auto &[key, threads] : askers.byKey) {
        for (const long thread : threads)
            EXPECT_TRUE(threadEnds(thread)) << qPrintable(key);
    }
}

} // namespace
} // namespace tallyro::platform
