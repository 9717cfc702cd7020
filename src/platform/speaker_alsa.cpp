// The sound card's cues: queued whole for a writer thread, paced by the program's clock.
#include "platform/speaker_alsa.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/signals.h"
#include "platform/speaker_wave.h"

namespace {

constexpr std::int64_t FRAMES_PER_MS = AlsaPcm::RATE / 1000;
// Playback starts once this much of a cue is queued, so that the card never runs dry.
constexpr int START_MS = 50;
// Silence written after a cue, so that the card stops on zeros.
constexpr int TAIL_MS = 20;
// How long past its due moment a card may still be busy with a cue: a real card plays out the
// buffer it holds (a tenth of a second) after the program's wait, and a busy machine is late.
constexpr std::int64_t STALL_MS = 500;
// How long the end waits for the card to play out its last cue.
constexpr auto PLAY_OUT = std::chrono::milliseconds(300);
constexpr std::size_t CHUNK_FRAMES = 480;

}  // namespace

struct AlsaSpeaker::Writer {
    explicit Writer(std::unique_ptr<AlsaPcm> device)
        : pcm(std::move(device)), wave(AlsaPcm::RATE) {}
    void run();
    void write_cue(const std::vector<Note>& cue);
    void write_samples(int hz, std::int64_t frames);

    std::unique_ptr<AlsaPcm> pcm;
    SquareWave wave;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<Note>> cues;
    bool writing = false;  // a cue taken from the queue is on its way to the card
    bool closing = false;
    bool ended = false;
};

void AlsaSpeaker::Writer::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return closing || !cues.empty(); });
        if (cues.empty()) break;
        const std::vector<Note> cue = std::move(cues.front());
        cues.pop_front();
        writing = true;
        lock.unlock();
        write_cue(cue);
        lock.lock();
        writing = false;
    }
    ended = true;
    changed.notify_all();
}

void AlsaSpeaker::Writer::write_cue(const std::vector<Note>& cue) {
    pcm->prepare();
    for (const Note& note : cue)
        write_samples(note.hz, note.ms * FRAMES_PER_MS);
    write_samples(0, TAIL_MS * FRAMES_PER_MS);
    pcm->drain();
}

void AlsaSpeaker::Writer::write_samples(int hz, std::int64_t frames) {
    std::array<std::int16_t, CHUNK_FRAMES> chunk;
    // A request to end the program ends a cue too, between two chunks.
    while (frames > 0 && termination_signal() == 0) {
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(frames, CHUNK_FRAMES));
        const std::span<std::int16_t> part(chunk.data(), count);
        wave.fill(hz, part);
        pcm->write(part);
        frames -= static_cast<std::int64_t>(count);
    }
}

std::unique_ptr<AlsaSpeaker> AlsaSpeaker::open(Clock& clock, const std::string& device) {
    return started(clock, AlsaPcm::open(device, START_MS * FRAMES_PER_MS));
}

std::unique_ptr<AlsaSpeaker> AlsaSpeaker::open_with_config(Clock& clock, const std::string& config,
                                                           const std::string& device) {
    return started(clock, AlsaPcm::open_with_config(config, device, START_MS * FRAMES_PER_MS));
}

std::unique_ptr<AlsaSpeaker> AlsaSpeaker::started(Clock& clock, std::unique_ptr<AlsaPcm> pcm) {
    if (pcm == nullptr) return nullptr;
    const long period = pcm->period_frames();
    auto writer = std::make_shared<Writer>(std::move(pcm));
    std::thread thread;
    try {
        thread = thread_without_signals([writer] { writer->run(); });
    } catch (const std::system_error&) {
        return nullptr;  // a card with no one to feed it is no card
    }
    return std::unique_ptr<AlsaSpeaker>(
        new AlsaSpeaker(clock, std::move(writer), std::move(thread), period));
}

AlsaSpeaker::AlsaSpeaker(Clock& clock, std::shared_ptr<Writer> writer, std::thread thread,
                         long period)
    : clock_(clock),
      writer_(std::move(writer)),
      thread_(std::move(thread)),
      period_frames_(period) {}

AlsaSpeaker::~AlsaSpeaker() {
    bool ended = false;
    {
        std::unique_lock lock(writer_->mutex);
        writer_->closing = true;
        writer_->changed.notify_all();
        if (!given_up_)
            writer_->changed.wait_for(lock, PLAY_OUT, [this] { return writer_->ended; });
        ended = writer_->ended;
    }
    if (ended) {
        thread_.join();
    } else {
        thread_.detach();
    }
}

bool AlsaSpeaker::stalled(std::int64_t now) const {
    const bool busy = writer_->writing || !writer_->cues.empty();
    return busy && now > due_ms_ + STALL_MS;
}

void AlsaSpeaker::play(Tune tune) {
    const std::int64_t start = clock_.now_ms();
    const int length = tune_length_ms(tune);
    if (!given_up_) {
        const std::lock_guard lock(writer_->mutex);
        given_up_ = stalled(start);
        if (!given_up_) {
            writer_->cues.emplace_back(tune.begin(), tune.end());
            due_ms_ = std::max(start, due_ms_) + length;
            writer_->changed.notify_all();
        }
    }
    clock_.sleep_until_ms(start + length);
}
