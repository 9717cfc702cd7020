#pragma once
// A sound device chosen off the start-up path. Opening the sound card reads ALSA's
// configuration and probes every card, which takes longer than drawing the first screen; the
// first cue is seconds away. So the choice runs on a thread of its own once the first screen is
// up, and a cue that comes before it is made waits for it, for a moment at most: a device that
// does not open by then (a sound server that never answers) is given up, and the run goes on
// silent, every cue keeping its pauses. So does a run that cannot start the thread.
#include <functional>
#include <memory>
#include <thread>

#include "platform/speaker.h"

class DeferredSpeaker final : public Speaker {
public:
    using Chooser = std::function<std::unique_ptr<Speaker>()>;

    DeferredSpeaker(Clock& clock, Chooser choose);
    // Lets the device go; a choice still running is waited for a moment, then left to end on
    // its own.
    ~DeferredSpeaker() override;
    DeferredSpeaker(const DeferredSpeaker&) = delete;
    DeferredSpeaker& operator=(const DeferredSpeaker&) = delete;

    // Starts the choice on its own thread; only the first call does anything.
    void warm_up() override;
    void play(Tune tune) override;

private:
    struct Choice;  // shared with the chooser thread, which may outlive the speaker
    // The device, once chosen in time; nullptr once given up.
    Speaker* chosen();

    Clock& clock_;
    Chooser choose_;
    std::shared_ptr<Choice> choice_;
    std::thread chooser_;
    bool started_ = false;
    bool given_up_ = false;
    // Taken from the choice on the program's thread.
    std::unique_ptr<Speaker> speaker_;
};
