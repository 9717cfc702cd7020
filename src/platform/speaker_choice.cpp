// The choice of sound device at start-up: the console's speaker, else the sound card, else none.
#include "platform/speaker_choice.h"

#include "platform/speaker_console.h"
#include "platform/speaker_deferred.h"
#ifdef SKELVANE_HAVE_ALSA
#include "platform/speaker_alsa.h"
#endif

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
