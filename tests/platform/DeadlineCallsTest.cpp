#include "platform/DeadlineCalls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace tallyro::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A file system that answers only once the test lets it, counting how often it was asked.
struct HungCall {
    std::shared_ptr<std::promise<void>> answer = std::make_shared<std::promise<void>>();
    std::shared_future<void> answered = answer->get_future().share();
    std::shared_ptr<std::atomic<int>> asked = std::make_shared<std::atomic<int>>(0);

    DeadlineCalls::Call<int> call(const QString &key) const
    {
        return {key, [answered = answered, asked = asked] {
                    ++*asked;
                    answered.wait();
                    return 2;
                }};
    }
    ~HungCall() { answer->set_value(); }
};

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
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 2s);
}

TEST(DeadlineCallsTest, AFileSystemStillBlockedIsNotAskedAgainUntilItAnswers)
{
    const DeadlineCalls calls(100ms);
    auto hung = std::make_unique<HungCall>();
    const std::shared_ptr<std::atomic<int>> asked = hung->asked;
    EXPECT_FALSE(calls.ask<int>({hung->call(QStringLiteral("phone"))}).front());

    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(calls.ask<int>({hung->call(QStringLiteral("phone"))}).front());
    EXPECT_LT(Clock::now() - start, 100ms) << "answered at once, without waiting";
    EXPECT_EQ(*asked, 1) << "no second thread left behind";
    EXPECT_EQ(calls.ask<int>({{QStringLiteral("disk"), [] { return 3; }}}).front(), 3);

    // Once the first call has returned, the file system is asked again.
    hung.reset();
    std::optional<int> answer;
    for (const Clock::time_point end = Clock::now() + 5s; !answer && Clock::now() < end;)
        answer = calls.ask<int>({{QStringLiteral("phone"), [] { return 4; }}}).front();
    EXPECT_EQ(answer, 4);
}

TEST(DeadlineCallsTest, AQuestionThatOverlapsAnotherStillWithinTheLimitWaitsForItsTurn)
{
    const DeadlineCalls calls(30s);
    auto slow = std::make_unique<HungCall>();
    const std::shared_ptr<std::atomic<int>> asked = slow->asked;
    auto first = std::async(std::launch::async, [&calls, call = slow->call(QStringLiteral("disk"))] {
        return calls.ask<int>({call}).front();
    });
    while (*asked == 0)
        std::this_thread::yield();
    auto second = std::async(std::launch::async, [&calls] {
        return calls.ask<int>({{QStringLiteral("disk"), [] { return 5; }}}).front();
    });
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
    EXPECT_FALSE(impatient.ask<int>({{QStringLiteral("disk"), [] { return 5; }}}).front());
    EXPECT_LT(Clock::now() - start, 2s);
    slow.reset();
    EXPECT_EQ(first.get(), 2);
}

} // namespace
} // namespace tallyro::platform
