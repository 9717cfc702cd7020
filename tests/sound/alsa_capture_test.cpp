// The cues played through the ALSA backend into ALSA's file plugin, read back sample by sample,
// and a card that stops taking samples: given up, and never waited on for long.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "capture.h"
#include "cue_program.h"
#include "cue_table.h"
#include "support/test_program.h"

#ifdef SKELVANE_HAVE_ALSA
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/speaker_alsa.h"
#endif

namespace {

#ifdef SKELVANE_HAVE_ALSA

constexpr int RATE = AlsaPcm::RATE;
constexpr double PITCH_TOLERANCE = 0.02;
// A stretch's edges are found by where the wave changes sign: a half-period or so of the
// lowest tone.
constexpr double LENGTH_TOLERANCE_MS = 3;

long elapsed_ms(std::chrono::steady_clock::time_point since) {
    using namespace std::chrono;
    return static_cast<long>(duration_cast<milliseconds>(steady_clock::now() - since).count());
}

// The cue's sounds with the silence the card ends on.
std::vector<Sound> ending_silent(std::vector<Sound> sounds) {
    if (sounds.back().hz != 0) sounds.push_back({0, 0});
    return sounds;
}

// The capture holds the cues' sounds one after another; the card's last silence runs on past
// the last cue.
void expect_heard(const std::vector<Stretch>& heard, const std::vector<Sound>& sounds) {
    ASSERT_EQ(heard.size(), sounds.size()) << "stretches heard";
    double worst_pitch = 0;
    double worst_length_ms = 0;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const Stretch& got = heard[i];
        const Sound& want = sounds[i];
        SCOPED_TRACE("stretch " + std::to_string(i) + ": " + std::to_string(want.hz) + " Hz");
        if (want.hz == 0) {
            EXPECT_EQ(got.hz, 0);
        } else {
            const double error = std::abs(got.hz - want.hz) / want.hz;
            EXPECT_LE(error, PITCH_TOLERANCE) << "heard " << got.hz << " Hz";
            worst_pitch = std::max(worst_pitch, error);
        }
        if (i + 1 < sounds.size()) {
            EXPECT_NEAR(got.ms, want.ms, LENGTH_TOLERANCE_MS);
            worst_length_ms = std::max(worst_length_ms, std::abs(got.ms - want.ms));
        } else {
            EXPECT_GE(got.ms, want.ms) << "silence at the end";
        }
    }
    ::testing::Test::RecordProperty("worst_pitch_error_ppm",
                                    static_cast<int>(std::lround(worst_pitch * 1e6)));
    ::testing::Test::RecordProperty("worst_length_error_us",
                                    static_cast<int>(std::lround(worst_length_ms * 1000)));
}

class AlsaCueTest : public ::testing::TestWithParam<Cue> {};

TEST_P(AlsaCueTest, PlaysEachToneAtItsPitchForItsLengthAndEndsSilent) {
    const Cue& cue = GetParam();
    ScratchDir dir;
    const std::string path = dir.file("cue.raw");
    FakeClock clock;
    auto speaker = AlsaSpeaker::open_with_config(clock, capture_config(path), "tonecap");
    ASSERT_NE(speaker, nullptr);
    {
        CueProgram program(*speaker);
        const std::int64_t start = clock.now;
        cue.play(program.p().console);
        EXPECT_EQ(clock.now - start, length_ms(cue.sounds)) << "the program waits the cue out";
    }
    speaker.reset();  // plays out and closes the file
    expect_heard(stretches_of(read_raw_samples(path), RATE), ending_silent(cue.sounds));
}

INSTANTIATE_TEST_SUITE_P(Cues, AlsaCueTest, ::testing::ValuesIn(program_cues()),
                         [](const auto& param_info) { return param_info.param.name; });

// Cues that come faster than the card plays them (a clock whose waits pass at once) reach it
// whole and in order, each ending on the card's short silence.
TEST(AlsaSpeakerTest, CuesOneAfterAnotherPlayWholeAndInOrder) {
    ScratchDir dir;
    const std::string path = dir.file("cues.raw");
    FakeClock clock;
    auto speaker = AlsaSpeaker::open_with_config(clock, capture_config(path), "tonecap");
    ASSERT_NE(speaker, nullptr);
    std::vector<Sound> heard_all;
    {
        CueProgram program(*speaker);
        for (const Cue& cue : program_cues()) {
            cue.play(program.p().console);
            std::vector<Sound> sounds = ending_silent(cue.sounds);
            sounds.back().ms += 20;  // the card's silence after each cue
            if (!heard_all.empty() && heard_all.back().hz == 0 && sounds.front().hz == 0) {
                heard_all.back().ms += sounds.front().ms;
                sounds.erase(sounds.begin());
            }
            heard_all.insert(heard_all.end(), sounds.begin(), sounds.end());
        }
    }
    speaker.reset();
    expect_heard(stretches_of(read_raw_samples(path), RATE), heard_all);
}

TEST(AlsaSpeakerTest, NoSuchDeviceFailsAtOnce) {
    FakeClock clock;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(AlsaSpeaker::open(clock, "skelvane_no_such_device"), nullptr);
    EXPECT_EQ(AlsaSpeaker::open_with_config(clock, "pcm.broken { type", "broken"), nullptr);
    EXPECT_LT(elapsed_ms(start), 100);
}

// A card that stops taking samples: its file plugin writes into a FIFO whose reader never
// reads, so the writer blocks once the pipe is full, a fraction of a second into a cue.
struct StalledCard {
    StalledCard() {
        fifo = dir.file("card.fifo");
        mkfifo(fifo.c_str(), 0600);
        reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~StalledCard() {
        // The writer left behind fails, and ends.
        if (reader >= 0) ::close(reader);
    }
    std::unique_ptr<AlsaSpeaker> open(Clock& clock) const {
        return AlsaSpeaker::open_with_config(clock, capture_config(fifo), "tonecap");
    }

    ScratchDir dir;
    std::string fifo;
    int reader = -1;
};

constexpr Note long_cue[] = {{500, 1200}, {300, 1200}};  // far more than a pipe holds
constexpr Note short_cue[] = {{400, 20}, {0, 10}};

TEST(AlsaSpeakerTest, ACardThatStallsIsGivenUpAndTheCuesKeepTheirPauses) {
    StalledCard card;
    ASSERT_GE(card.reader, 0);
    FakeClock clock;
    auto speaker = card.open(clock);
    ASSERT_NE(speaker, nullptr);
    const std::int64_t start = clock.now;
    speaker->play(long_cue);
    speaker->play(short_cue);
    EXPECT_FALSE(speaker->given_up()) << "a card a moment behind is only behind";
    clock.now += 1000;  // long past when the card should have played both
    speaker->play(short_cue);
    EXPECT_TRUE(speaker->given_up());
    speaker->play(long_cue);
    EXPECT_EQ(clock.now - start, 2400 + 30 + 1000 + 30 + 2400) << "every cue kept its length";
    const auto end = std::chrono::steady_clock::now();
    speaker.reset();
    EXPECT_LT(elapsed_ms(end), 50) << "the end does not wait on a card given up";
}

TEST(AlsaSpeakerTest, TheEndWaitsOnlyAMomentForACardThatStallsInItsLastCue) {
    StalledCard card;
    ASSERT_GE(card.reader, 0);
    FakeClock clock;
    auto speaker = card.open(clock);
    ASSERT_NE(speaker, nullptr);
    speaker->play(long_cue);
    const auto end = std::chrono::steady_clock::now();
    speaker.reset();
    EXPECT_LT(elapsed_ms(end), 500);
}

#else

TEST(AlsaCueTest, NeedsAlsa) {
    GTEST_SKIP() << "built without ALSA (libasound2-dev)";
}

#endif

}  // namespace
