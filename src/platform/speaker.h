#pragma once
// The sound device of the program's cues. A cue is handed over whole, its notes and pauses
// together, and lasts its length on every device, so that the rhythm of the feedback is the
// same with sound or without it.
#include <functional>
#include <memory>
#include <span>

#include "platform/clock.h"

// One step of a cue: a tone of `hz` for `ms`, or a pause when `hz` is 0.
struct Note {
    int hz;
    int ms;
};

// The notes of one cue, in order. A cue ends in silence.
using Tune = std::span<const Note>;

int tune_length_ms(Tune tune);

// Sounds each note of `tune` in turn, `sound(hz)` as it begins (0 for a pause), and returns once
// the tune's length has passed. Every note's moment counts from the tune's start, so that a
// late wake-up is made up by the next wait and a tune of many short notes lasts its length.
void pace_tune(Clock& clock, Tune tune, const std::function<void(int hz)>& sound);

class Speaker {
public:
    virtual ~Speaker() = default;
    // Plays the cue and returns once its length has passed, whatever the device does.
    virtual void play(Tune tune) = 0;
    // The program's first screen is up: a device that is slow to open may start opening now,
    // so that it is ready by the first cue without holding up the start.
    virtual void warm_up() {}
};

// No sound device: the pauses alone.
class SilentSpeaker final : public Speaker {
public:
    explicit SilentSpeaker(Clock& clock) : clock_(clock) {}
    void play(Tune tune) override;

private:
    Clock& clock_;
};

// The best sound device this run can use, chosen at once.
std::unique_ptr<Speaker> choose_speaker(Clock& clock);
// The same device as the program uses it: chosen on a thread of its own once warm_up() is
// called, or at the first cue if that comes first.
std::unique_ptr<Speaker> program_speaker(Clock& clock);
