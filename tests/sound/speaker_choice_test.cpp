// Which speaker start-up picks, and that picking it is quick and quiet.
#include "platform/speaker_choice.h"

#include <gtest/gtest.h>
#include <linux/kd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>

#include "cue_program.h"
#ifdef SKELVANE_HAVE_ALSA
#include "platform/speaker_alsa.h"
#endif

namespace {

constexpr const char* NO_SUCH_CARD = "skelvane_no_such_device";

int not_a_console(int, unsigned long, unsigned long) {
    errno = ENOTTY;
    return -1;
}

// What `work` writes on the process's stderr, where ALSA would print over the screen.
std::string stderr_of(const std::function<void()>& work) {
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    work();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    std::rewind(capture);
    for (int ch = std::fgetc(capture); ch != EOF; ch = std::fgetc(capture))
        text += static_cast<char>(ch);
    std::fclose(capture);
    return text;
}

TEST(SpeakerChoiceTest, NeitherConsoleNorCardLeavesTheWaitsAlone) {
    FakeClock clock;
    std::unique_ptr<Speaker> speaker;
    const std::string printed = stderr_of([&] {
        speaker = choose_speaker(clock, SoundDevices{not_a_console, NO_SUCH_CARD});
    });
    EXPECT_EQ(printed, "");
    ASSERT_NE(dynamic_cast<SilentSpeaker*>(speaker.get()), nullptr);
    constexpr Note cue[] = {{440, 250}};
    speaker->play(cue);
    EXPECT_EQ(clock.now, 1250);
}

TEST(SpeakerChoiceTest, ConsoleComesFirst) {
    FakeClock clock;
    std::vector<unsigned long> sounded;
    const ConsoleIoctl console_on_stdout = [&](int fd, unsigned long request, unsigned long arg) {
        if (fd != 1) return not_a_console(fd, request, arg);
        if (request == KIOCSOUND) sounded.push_back(arg);
        return 0;
    };
    // A card that would open, so that the console is seen to win.
    auto speaker = choose_speaker(clock, SoundDevices{console_on_stdout, "null"});
    ASSERT_NE(dynamic_cast<ConsoleSpeaker*>(speaker.get()), nullptr);
    constexpr Note cue[] = {{1000, 10}};
    speaker->play(cue);
    speaker.reset();
    EXPECT_EQ(sounded, (std::vector<unsigned long>{1193, 0, 0}));
}

#ifdef SKELVANE_HAVE_ALSA
TEST(SpeakerChoiceTest, CardWhenThereIsNoConsole) {
    SteadyClock clock;
    // ALSA's stock configuration always has the null device, sound card or not.
    const auto speaker = choose_speaker(clock, SoundDevices{not_a_console, "null"});
    EXPECT_NE(dynamic_cast<AlsaSpeaker*>(speaker.get()), nullptr);
}
#endif

// This machine's own devices, whatever they are: no visible delay and nothing printed.
TEST(SpeakerChoiceTest, SystemChoiceIsQuickAndQuiet) {
    SteadyClock clock;
    std::unique_ptr<Speaker> speaker;
    const auto start = std::chrono::steady_clock::now();
    const std::string printed = stderr_of([&] { speaker = choose_speaker(clock); });
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(printed, "");
    EXPECT_NE(speaker, nullptr);
    EXPECT_LT(took, std::chrono::milliseconds(100));
}

}  // namespace
