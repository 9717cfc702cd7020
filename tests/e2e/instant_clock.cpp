// The clock of the end-to-end tests' builds of the program: its waits pass at once and its time
// moves on by them, so that a test never sits through a cue or an alert. What the screen shows
// and what the sound device is given are as in the program; only the pauses go.
#include <atomic>

#include "platform/clock.h"

namespace {

class InstantClock final : public Clock {
public:
    std::int64_t now_ms() override { return steady_.now_ms() + skipped_.load(); }
    void sleep_until_ms(std::int64_t deadline) override {
        const std::int64_t left = deadline - now_ms();
        if (left > 0) skipped_ += left;
    }

private:
    SteadyClock steady_;
    std::atomic<std::int64_t> skipped_{0};
};

}  // namespace

Clock& program_clock() {
    // Never destroyed: a sound thread left behind at the end may still hold it.
    static InstantClock* const clock = new InstantClock;
    return *clock;
}
