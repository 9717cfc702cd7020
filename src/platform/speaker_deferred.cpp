// The sound device chosen on a thread of its own, and never waited for long.
#include "platform/speaker_deferred.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "platform/signals.h"

namespace {

using std::chrono::milliseconds;

// How long a cue waits for a device still opening. Opening a card takes milliseconds and
// starts seconds before the first cue; a device that needs more than this is not answering.
// Shorter than every cue, so that a cue dropped for it keeps its whole rhythm.
constexpr milliseconds CHOICE_WAIT{500};
// How often that wait looks for a termination signal, which cannot wake it.
constexpr milliseconds SIGNAL_LOOK{20};
// How long the end waits for a choice still running.
constexpr milliseconds END_WAIT{100};

}  // namespace

struct DeferredSpeaker::Choice {
    std::mutex mutex;
    std::condition_variable made;
    bool done = false;
    std::unique_ptr<Speaker> speaker;
};

DeferredSpeaker::DeferredSpeaker(Clock& clock, Chooser choose)
    : clock_(clock), choose_(std::move(choose)), choice_(std::make_shared<Choice>()) {}

DeferredSpeaker::~DeferredSpeaker() {
    if (!chooser_.joinable()) return;
    bool done = false;
    {
        std::unique_lock lock(choice_->mutex);
        done = choice_->made.wait_for(lock, END_WAIT, [this] { return choice_->done; });
    }
    if (done) {
        chooser_.join();
    } else {
        // It holds the choice, and the device it may yet open, for itself.
        chooser_.detach();
    }
}

void DeferredSpeaker::warm_up() {
    if (started_) return;
    started_ = true;
    try {
        chooser_ = thread_without_signals([choice = choice_, choose = choose_] {
            std::unique_ptr<Speaker> speaker = choose();
            const std::lock_guard lock(choice->mutex);
            choice->speaker = std::move(speaker);
            choice->done = true;
            choice->made.notify_all();
        });
    } catch (const std::system_error&) {
        given_up_ = true;  // no thread to open the device on: the run is silent
    }
}

Speaker* DeferredSpeaker::chosen() {
    if (speaker_ != nullptr || given_up_) return speaker_.get();
    warm_up();
    if (given_up_) return nullptr;
    std::unique_lock lock(choice_->mutex);
    const auto deadline = std::chrono::steady_clock::now() + CHOICE_WAIT;
    while (!choice_->done && termination_signal() == 0 &&
           std::chrono::steady_clock::now() < deadline)
        choice_->made.wait_for(lock, SIGNAL_LOOK);
    if (!choice_->done) {
        given_up_ = true;
        return nullptr;
    }
    speaker_ = std::move(choice_->speaker);
    lock.unlock();
    chooser_.join();  // it has made its choice and is ending
    given_up_ = speaker_ == nullptr;
    return speaker_.get();
}

void DeferredSpeaker::play(Tune tune) {
    const std::int64_t start = clock_.now_ms();
    if (Speaker* device = chosen()) {
        device->play(tune);
        return;
    }
    // The pauses still count from when the cue was asked for.
    clock_.sleep_until_ms(start + tune_length_ms(tune));
}
