#pragma once
// The program's clock: the time the cues and alerts are paced by, and the sleeps they wait
// with. The program takes it from program_clock(), which each build of the program defines in
// a source of its own (program_clock.cpp for the program itself), so that a test build can run
// the waits at the speed of the code.
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t now_ms() = 0;  // monotonic
    virtual void sleep_until_ms(std::int64_t deadline) = 0;
};

// The steady clock of the system; its sleeps end early once a termination signal has come.
class SteadyClock final : public Clock {
public:
    std::int64_t now_ms() override;
    void sleep_until_ms(std::int64_t deadline) override;
};

// The clock of this build of the program; it lives until the process ends, so that a thread
// left behind at the end never holds a clock that is gone.
Clock& program_clock();
