#pragma once
// A program on an in-process screen whose cues go to a speaker the test chooses, for playing
// the program's own cues on a real backend.
#include <cstdio>

#include "app/program.h"
#include "platform/speaker.h"
#include "support/test_terminal.h"

class CueProgram {
public:
    explicit CueProgram(Speaker& speaker, bool sound_on = true);
    ~CueProgram();
    CueProgram(const CueProgram&) = delete;
    CueProgram& operator=(const CueProgram&) = delete;

    Program& p() { return program_; }

private:
    std::FILE* in_;
    std::FILE* out_;
    TestTerminal terminal_;
    Program program_;
};

// A fake clock whose sleeps pass at once, moving its time on.
class FakeClock final : public Clock {
public:
    std::int64_t now_ms() override { return now; }
    void sleep_until_ms(std::int64_t deadline) override {
        if (deadline > now) now = deadline;
    }
    std::int64_t now = 1000;
};
