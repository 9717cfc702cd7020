// Pacing a cue by the clock, the silent device, and the choice of device at start-up.
#include "platform/speaker.h"

#include "platform/speaker_choice.h"
#include "platform/speaker_console.h"
#include "platform/speaker_deferred.h"
#ifdef SKELVANE_HAVE_ALSA
#include "platform/speaker_alsa.h"
#endif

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

std::unique_ptr<Speaker> choose_speaker(Clock& clock, const SoundDevices& devices) {
    const int console = find_console(devices.console_ioctl);
    if (console >= 0)
        return std::make_unique<ConsoleSpeaker>(console, clock, devices.console_ioctl);
#ifdef SKELVANE_HAVE_ALSA
    if (auto card = AlsaSpeaker::open(clock, devices.alsa_device)) return card;
#endif
    return std::make_unique<SilentSpeaker>(clock);
}

std::unique_ptr<Speaker> choose_speaker(Clock& clock) {
    return choose_speaker(clock, SoundDevices{});
}

std::unique_ptr<Speaker> program_speaker(Clock& clock) {
    return std::make_unique<DeferredSpeaker>(clock, [&clock] { return choose_speaker(clock); });
}
