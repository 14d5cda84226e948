/*
 * Drives SearchDebouncer with a hand-fired timer and a recording state to check when typed text
 * reaches the explorer's search and page. FakeTimer keeps only the latest callback and pass fires
 * it once. FakeState exposes search and page through the three callbacks of a Target and logs each
 * write in order. Page starts at 4, so a reset to the first page shows up as a write and a changed
 * value.
 */
#include "ui/activity/SearchDebouncer.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tallyro::ui;

namespace {

// Fires only when the test says the pause has passed.
class FakeTimer final : public DebounceTimer {
public:
    // Each start replaces any earlier callback, as restarting a timer would, and keeps the delay
    // for checking.
    void start(std::chrono::milliseconds delay, std::function<void()> fired) override
    {
        lastDelay = delay;
        m_fired = std::move(fired);
    }
    void stop() override { m_fired = nullptr; }
    bool isActive() const override { return m_fired != nullptr; }

    void pass()
    {
        // The callback is taken out before it runs, so the timer reads as inactive during it and a
        // second pass does nothing.
        auto fired = std::exchange(m_fired, nullptr);
        if (fired)
            fired();
    }

    std::chrono::milliseconds lastDelay{0};

private:
    std::function<void()> m_fired;
};

// The explorer state's search and page, and every write in order.
struct FakeState {
    QString search;
    std::int64_t page = 4;
    std::vector<QString> writes;

    SearchDebouncer::Target target()
    {
        // The Target's callbacks are read search, write search and reset page, in that order.
        return {[this] { return search; },
                [this](const QString &text) {
                    search = text;
                    writes.push_back(u"search="_qs + text);
                },
                [this] {
                    page = 0;
                    writes.push_back(u"page=0"_qs);
                }};
    }
};

struct Debouncing : ::testing::Test {
    FakeTimer timer;
    FakeState state;
    // Declared after timer and state, so both exist when the debouncer is constructed from them.
    SearchDebouncer debouncer{timer, state.target()};
};

} // namespace

TEST_F(Debouncing, TypingAppliesOnceAfterThePauseThenShowsTheFirstPage)
{
    debouncer.appear();
    debouncer.setText(u"a"_qs);
    debouncer.setText(u"ab"_qs);
    debouncer.setText(u"abc"_qs);
    EXPECT_TRUE(state.writes.empty());
    // Three keystrokes restart one 180 ms pause and write nothing before it ends.
    EXPECT_EQ(timer.lastDelay, std::chrono::milliseconds(180));
    timer.pass();
    EXPECT_EQ(state.writes, (std::vector{u"search=abc"_qs, u"page=0"_qs}));
    EXPECT_FALSE(debouncer.isPending());
}

TEST_F(Debouncing, TypingBackToTheAppliedSearchWritesNothing)
{
    // The text goes back to the empty search already applied, so the pause ends with no write and
    // the page stays at 4.
    debouncer.setText(u"a"_qs);
    debouncer.setText(QString());
    timer.pass();
    EXPECT_TRUE(state.writes.empty());
    EXPECT_EQ(state.page, 4);
}

TEST_F(Debouncing, ReturnAppliesAtOnceAndThePauseStillEnds)
{
    debouncer.setText(u"ab"_qs);
    // Return writes the search at once without touching the page; the pause still fires
    // afterwards, writing again and resetting the page, and a later commit writes the search
    // again.
    debouncer.commit();
    EXPECT_EQ(state.writes, (std::vector{u"search=ab"_qs}));
    EXPECT_EQ(state.page, 4);
    timer.pass();
    EXPECT_EQ(state.writes, (std::vector{u"search=ab"_qs, u"search=ab"_qs, u"page=0"_qs}));
    debouncer.commit();
    EXPECT_EQ(state.writes.size(), 4u);
    EXPECT_EQ(state.page, 0);
}

TEST_F(Debouncing, ClearingDropsThePendingText)
{
    state.search = u"old"_qs;
    debouncer.appear();
    EXPECT_EQ(debouncer.text(), u"old"_qs);
    debouncer.setText(u"olde"_qs);
    // Clearing writes an empty search at once, cancels the pending pause and leaves the page
    // alone.
    debouncer.clear();
    EXPECT_FALSE(debouncer.isPending());
    timer.pass();
    EXPECT_EQ(state.writes, (std::vector{u"search="_qs}));
    EXPECT_EQ(state.page, 4);
    EXPECT_TRUE(debouncer.text().isEmpty());
}

TEST_F(Debouncing, LeavingDropsWhatWasTyped)
{
    debouncer.setText(u"abc"_qs);
    // Leaving cancels the pause and forgets the typed text, so coming back starts from the
    // applied, empty search.
    debouncer.disappear();
    timer.pass();
    EXPECT_TRUE(state.writes.empty());
    debouncer.appear();
    EXPECT_TRUE(debouncer.text().isEmpty());
}
