// Pacing a cue by the clock, which every backend shares: each note at its moment counted from
// the cue's start, so that late wake-ups do not add up.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cue_program.h"
#include "platform/speaker.h"

namespace {

// A clock whose sleeps overshoot, as real ones do.
class LateClock final : public Clock {
public:
    explicit LateClock(std::int64_t overshoot) : overshoot_(overshoot) {}
    std::int64_t now_ms() override { return now; }
    void sleep_until_ms(std::int64_t deadline) override {
        if (deadline > now) now = deadline + overshoot_;
    }
    std::int64_t now = 1000;

private:
    std::int64_t overshoot_;
};

TEST(PaceTune, NotesOfOneCueAddUpDespiteLateWakeUps) {
    LateClock clock(1);
    std::vector<Note> notes;
    for (int step = 0; step < 30; ++step) {
        notes.push_back({400 - 10 * step, 20});
        notes.push_back({0, 10});
    }
    std::vector<std::pair<std::int64_t, int>> sounded;
    pace_tune(clock, notes, [&](int hz) { sounded.emplace_back(clock.now, hz); });
    EXPECT_EQ(clock.now, 1000 + 900 + 1);
    ASSERT_EQ(sounded.size(), 60u);
    EXPECT_EQ(sounded[0], (std::pair<std::int64_t, int>{1000, 400}));
    EXPECT_EQ(sounded[1], (std::pair<std::int64_t, int>{1021, 0}));
    EXPECT_EQ(sounded[59], (std::pair<std::int64_t, int>{1000 + 890 + 1, 0}));
}

TEST(PaceTune, TheSilentSpeakerWaitsTheWholeCue) {
    FakeClock clock;
    SilentSpeaker speaker(clock);
    constexpr Note cue[] = {{200, 400}, {0, 100}, {530, 800}};
    speaker.play(cue);
    EXPECT_EQ(clock.now, 1000 + 1300);
}

}  // namespace
