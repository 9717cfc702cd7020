#pragma once
// Tones on the sound card through ALSA. A cue is handed to a writer thread whole, which turns
// its notes into a square wave and writes it to the card, while the program waits the cue's
// length by its own clock: some devices (ALSA's null and file plugins) take samples as fast as
// they come, others as fast as they play, and a stalled one not at all. So nothing the program
// does waits on the card: a card still busy with a cue long after it should have played it is
// given up, and the rest of the run is silent, each cue keeping its pauses.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/speaker.h"
#include "platform/speaker_alsa_pcm.h"

class AlsaSpeaker final : public Speaker {
public:
    // nullptr when the device cannot be opened or its writer thread cannot start.
    static std::unique_ptr<AlsaSpeaker> open(Clock& clock, const std::string& device = "default");
    // A device that ALSA configuration text defines (`pcm.NAME { ... }`), so that a test can
    // capture the samples in a file without touching the system's configuration.
    static std::unique_ptr<AlsaSpeaker> open_with_config(Clock& clock, const std::string& config,
                                                         const std::string& device);
    // Lets the card play out what it was given, for a moment at most; a stalled card is left
    // to its writer, which closes it if it ever returns.
    ~AlsaSpeaker() override;
    AlsaSpeaker(const AlsaSpeaker&) = delete;
    AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;

    void play(Tune tune) override;

    long period_frames() const { return period_frames_; }
    // Whether the card has stalled and the run gone on without it.
    bool given_up() const { return given_up_; }

private:
    struct Writer;  // the card and its queue of cues, shared with the writer thread

    AlsaSpeaker(Clock& clock, std::shared_ptr<Writer> writer, std::thread thread, long period);
    static std::unique_ptr<AlsaSpeaker> started(Clock& clock, std::unique_ptr<AlsaPcm> pcm);
    // Whether the card is still busy with cues it should have played a while ago.
    bool stalled(std::int64_t now) const;

    Clock& clock_;
    std::shared_ptr<Writer> writer_;
    std::thread thread_;
    long period_frames_;
    std::int64_t due_ms_ = 0;  // by when the card should have played every cue it was given
    bool given_up_ = false;
};
