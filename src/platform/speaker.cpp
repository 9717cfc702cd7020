// Pacing a cue by the clock, and the silent device.
#include "platform/speaker.h"

int tune_length_ms(Tune tune) {
    int ms = 0;
    for (const Note& note : tune)
        ms += note.ms;
    return ms;
}

void pace_tune(Clock& clock, Tune tune, const std::function<void(int hz)>& sound) {
    std::int64_t at = clock.now_ms();
    for (const Note& note : tune) {
        sound(note.hz);
        at += note.ms;
        clock.sleep_until_ms(at);
    }
}

void SilentSpeaker::play(Tune tune) {
    clock_.sleep_until_ms(clock_.now_ms() + tune_length_ms(tune));
}
