// The system's steady clock, with sleeps that a termination signal cuts short.
#include "platform/clock.h"

#include <time.h>

#include <chrono>

#include "platform/signals.h"

std::int64_t SteadyClock::now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Sleeps in steps that a termination signal cuts short, so that a cue never holds up the end.
void SteadyClock::sleep_until_ms(std::int64_t deadline) {
    while (termination_signal() == 0) {
        const std::int64_t left = deadline - now_ms();
        if (left <= 0) return;
        timespec step{static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000L};
        nanosleep(&step, nullptr);
    }
}
