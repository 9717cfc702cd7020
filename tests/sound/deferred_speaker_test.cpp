// The sound device chosen off the start-up path: nothing is chosen before start-up says so or a
// cue needs it, the choice runs on a thread that takes no signals, a cue that comes while the
// choice is still running waits for it and loses nothing, and a choice that does not come in
// time is given up, the cues keeping their pauses and the end waiting on it for a moment only.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include "cue_program.h"
#include "platform/speaker_deferred.h"
#include "support/test_program.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr Note two_notes[] = {{300, 20}, {0, 30}};
constexpr Note long_tone[] = {{440, 1000}};

// The device a choice yields: a recording speaker that also says when it is let go of.
class ChosenSpeaker final : public Speaker {
public:
    ChosenSpeaker(RecordingSpeaker& record, std::atomic<bool>& released)
        : record_(record), released_(released) {}
    ~ChosenSpeaker() override { released_ = true; }
    void play(Tune tune) override { record_.play(tune); }

private:
    RecordingSpeaker& record_;
    std::atomic<bool>& released_;
};

struct Choice {
    std::unique_ptr<Speaker> operator()() {
        ++made;
        thread = std::this_thread::get_id();
        sigset_t mask;
        pthread_sigmask(SIG_SETMASK, nullptr, &mask);
        takes_signals = !sigismember(&mask, SIGTERM) || !sigismember(&mask, SIGWINCH);
        if (hold) hold->wait();
        return std::make_unique<ChosenSpeaker>(record, released);
    }
    std::atomic<int> made = 0;
    std::thread::id thread;
    bool takes_signals = true;
    std::shared_future<void>* hold = nullptr;
    RecordingSpeaker record;
    std::atomic<bool> released = false;
};

long elapsed_ms(steady_clock::time_point since) {
    return static_cast<long>(
        std::chrono::duration_cast<milliseconds>(steady_clock::now() - since).count());
}

}  // namespace

TEST(DeferredSpeaker, ChoosesOnItsOwnThreadOnlyOnceWarmedUp) {
    FakeClock clock;
    Choice choice;
    {
        DeferredSpeaker speaker(clock, [&choice] { return choice(); });
        EXPECT_EQ(choice.made, 0) << "nothing is opened before the first screen is up";
        speaker.warm_up();
        speaker.warm_up();
        speaker.play(two_notes);
        EXPECT_EQ(choice.made, 1);
        EXPECT_NE(choice.thread, std::this_thread::get_id());
        EXPECT_FALSE(choice.takes_signals) << "every signal is the program thread's";
        EXPECT_FALSE(choice.released);
    }
    EXPECT_TRUE(choice.released);
}

TEST(DeferredSpeaker, ACueBeforeAnyWarmUpChoosesAtOnce) {
    FakeClock clock;
    Choice choice;
    DeferredSpeaker speaker(clock, [&choice] { return choice(); });
    speaker.play(two_notes);
    EXPECT_EQ(choice.made, 1);
    EXPECT_EQ(choice.record.events,
              (std::vector<std::string>{"tone 300", "wait 20", "silence", "wait 30"}));
}

TEST(DeferredSpeaker, ACueWhileTheChoiceRunsWaitsForItAndLosesNothing) {
    FakeClock clock;
    Choice choice;
    std::promise<void> release;
    std::shared_future<void> held = release.get_future().share();
    choice.hold = &held;
    DeferredSpeaker speaker(clock, [&choice] { return choice(); });
    speaker.warm_up();
    // The device opens a little later, while the first cue is already under way.
    std::thread opener([&release] {
        std::this_thread::sleep_for(milliseconds(20));
        release.set_value();
    });
    speaker.play(two_notes);
    speaker.play(long_tone);
    opener.join();
    ASSERT_EQ(choice.record.cues.size(), 2u);
    EXPECT_EQ(choice.record.cues[1].size(), 1u);
    EXPECT_EQ(choice.record.waited_ms, 1050);
}

TEST(DeferredSpeaker, LettingGoWhileTheChoiceRunsWaitsForIt) {
    FakeClock clock;
    Choice choice;
    std::promise<void> release;
    std::shared_future<void> held = release.get_future().share();
    choice.hold = &held;
    {
        DeferredSpeaker speaker(clock, [&choice] { return choice(); });
        speaker.warm_up();
        release.set_value();
    }
    EXPECT_EQ(choice.made, 1);
    EXPECT_TRUE(choice.released);
}

// A sound server that never answers: the choice is stuck in opening the device.
TEST(DeferredSpeaker, AChoiceThatDoesNotComeInTimeIsGivenUpAndTheCuesKeepTheirPauses) {
    FakeClock clock;
    Choice choice;
    std::promise<void> release;
    std::shared_future<void> held = release.get_future().share();
    choice.hold = &held;
    auto speaker = std::make_unique<DeferredSpeaker>(clock, [&choice] { return choice(); });
    speaker->warm_up();
    const auto start = steady_clock::now();
    const std::int64_t cue_start = clock.now;
    speaker->play(long_tone);
    EXPECT_LT(elapsed_ms(start), 1000) << "the cue waits for the device a moment at most";
    EXPECT_EQ(clock.now - cue_start, 1000) << "and keeps its length, the wait within it";
    const auto second = steady_clock::now();
    speaker->play(two_notes);
    EXPECT_LT(elapsed_ms(second), 50) << "given up: the next cue does not wait again";
    EXPECT_EQ(clock.now - cue_start, 1050);
    const auto end = steady_clock::now();
    speaker.reset();
    EXPECT_LT(elapsed_ms(end), 300) << "the end waits for the choice a moment only";
    EXPECT_TRUE(choice.record.events.empty()) << "nothing reached the device";
    // The choice left behind ends on its own once the device answers.
    release.set_value();
    for (int i = 0; i < 500 && !choice.released; ++i)
        std::this_thread::sleep_for(milliseconds(2));
    EXPECT_TRUE(choice.released);
}
