// A machine that cannot start another thread (too little address space for its stack, or too
// many processes): the caller's signal mask stays as it was, the sound device is given up and
// the cues keep their pauses, and the sound card is not opened without its writer.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <system_error>

#include "cue_program.h"
#include "platform/signals.h"
#include "platform/speaker_deferred.h"
#ifdef SKELVANE_HAVE_ALSA
#include "platform/alsa_library.h"
#include "platform/speaker_alsa.h"
#endif
#include "support/sanitizers.h"
#include "support/test_program.h"

namespace {

// The address space this process holds now.
rlim_t address_space_in_use() {
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Leaves this process no room for another thread's stack, then ends it with what `check`
// returns: 0 when everything held, else the number of the check that failed. It runs as a
// death test in a process of its own, started afresh, so that no stack of an earlier thread
// is kept there for a new one to reuse.
[[noreturn]] void without_room_for_a_thread(const std::function<int()>& check) {
    pthread_attr_t defaults;
    pthread_getattr_default_np(&defaults);
    std::size_t stack = 0;
    pthread_attr_getstacksize(&defaults, &stack);
    pthread_attr_destroy(&defaults);
    const rlim_t limit = address_space_in_use() + stack / 2;
    const rlimit tight{limit, limit};
    if (setrlimit(RLIMIT_AS, &tight) != 0) _exit(100);
    _exit(check());
}

class NoRoomForAThread : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef SKELVANE_RESERVES_ADDRESS_SPACE
        GTEST_SKIP() << "the sanitizer's own reservations leave no address space to limit";
#endif
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(NoRoomForAThread, TheFailureIsReportedAndTheCallersMaskStays) {
    EXPECT_EXIT(without_room_for_a_thread([] {
                    sigset_t mine;
                    sigemptyset(&mine);
                    sigaddset(&mine, SIGUSR1);
                    pthread_sigmask(SIG_SETMASK, &mine, nullptr);
                    try {
                        thread_without_signals([] {}).join();
                        return 1;  // it started after all: the limit did not hold
                    } catch (const std::system_error&) {
                    }
                    sigset_t after;
                    pthread_sigmask(SIG_SETMASK, nullptr, &after);
                    if (sigismember(&after, SIGTERM) || !sigismember(&after, SIGUSR1)) return 2;
                    return 0;
                }),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(NoRoomForAThread, TheRunGoesOnSilentAndTheCuesKeepTheirPauses) {
    EXPECT_EXIT(without_room_for_a_thread([] {
                    FakeClock clock;
                    bool chosen = false;
                    DeferredSpeaker speaker(clock, [&] {
                        chosen = true;
                        return std::make_unique<RecordingSpeaker>();
                    });
                    speaker.warm_up();
                    constexpr Note cue[] = {{500, 400}, {300, 400}};
                    speaker.play(cue);
                    if (chosen) return 1;
                    if (clock.now != 1000 + 800) return 2;
                    return 0;
                }),
                ::testing::ExitedWithCode(0), "");
}

#ifdef SKELVANE_HAVE_ALSA
TEST_F(NoRoomForAThread, TheSoundCardIsNotUsedWithoutItsWriter) {
    ScratchDir dir;
    const std::string config = "pcm.tonecap { type file slave.pcm { type null } file \"" +
                               dir.file("x.raw") + "\" format raw }";
    ASSERT_NE(alsa_library(), nullptr);  // loaded before the limit, which is on threads alone
    EXPECT_EXIT(without_room_for_a_thread([&] {
                    FakeClock clock;
                    return AlsaSpeaker::open_with_config(clock, config, "tonecap") == nullptr ? 0
                                                                                              : 1;
                }),
                ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
