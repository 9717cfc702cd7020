// The sound card as the built program opens it: off the start-up path, and never waited on for
// long. Here the card is ALSA's file plugin writing into a FIFO, whose opening blocks until the
// test reads from it; so the test holds the device's opening for as long as it likes, or for
// ever, and reads back what was played.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <memory>
#include <thread>

#include "e2e/pty_program.h"
#include "sound/capture.h"
#include "support/sanitizers.h"

namespace {

const char* const two_questions =
    "3001|B|Which is the second letter?|A|B|C|B follows A.|A is first.|C is third.\n"
    "3002|A|Which is the first letter?|A|B|C|A comes first.|B is second.|C is third.\n";

}  // namespace

// Each new thread's stack as large as the stack limit, which is more than the address space
// left: no thread can start. The sound's threads are ones the program goes on without, silent;
// one it cannot do without ends it through the fatal path, with its message and status 1, and
// never by an abort with the terminal left raw.
TEST(ThreadsE2E, WithNoRoomForAThreadTheProgramGoesOnSilentOrEndsThroughTheFatalPath) {
#ifdef SKELVANE_RESERVES_ADDRESS_SPACE
    GTEST_SKIP() << "the sanitizer's own reservations leave no address space to limit";
#endif
    RunDir dir;
    dir.write("question.db", two_questions);
    PtyProgram program(dir.path(), {.address_space_limit = 512L << 20, .stack_limit = 1L << 30});
    ASSERT_TRUE(program.wait_until([&] {
        const std::string shown = program.screen_dump();
        return shown.find("Loaded 2 questions.") != std::string::npos ||
               shown.find("skelvane: ") != std::string::npos;
    })) << program.screen_dump();
    if (program.screen_dump().find("skelvane: ") != std::string::npos) {
        EXPECT_EQ(program.wait_exit(), 1) << program.screen_dump();
        EXPECT_TRUE(program.modes_restored());
        RecordProperty("ended_by", program.row(0));
        return;
    }
    program.send(" edn2\ra");  // sound off, immediate feedback on
    ASSERT_TRUE(program.wait_for_text(2, 1, "3001.")) << program.screen_dump();
    program.send("c\r");
    ASSERT_TRUE(program.catch_text(23, 10, "No, I don't think so.")) << program.screen_dump();
    ASSERT_TRUE(program.wait_for_text(23, 20, "Press any key to continue...", 4000))
        << program.screen_dump();
    program.send(" \033");
    ASSERT_TRUE(program.wait_for_text(20, 10, "Select: ")) << program.screen_dump();
    program.send("\033");
    ASSERT_TRUE(program.wait_for_text(22, 10, "Your answers have not been saved."));
    program.send("y");
    EXPECT_EQ(program.wait_exit(), 0) << program.screen_dump();
    EXPECT_TRUE(program.modes_restored());
}

// The one end-to-end test of the real timings: the program's own clock, on which a cue lasts
// its length.
TEST(TimedE2E, ACueLastsItsLengthOnTheProgramsClock) {
    RunDir dir;
    dir.write("question.db", two_questions);
    PtyProgram program(SKELVANE_TIMED_BINARY, dir.path(), {});
    ASSERT_TRUE(program.wait_for_text(19, 10, "Loaded 2 questions.")) << program.screen_dump();
    program.send(" edn2\ra");  // sound off, immediate feedback on
    ASSERT_TRUE(program.wait_for_text(2, 1, "3001.")) << program.screen_dump();
    program.send("c\r");
    ASSERT_TRUE(program.catch_text(23, 10, "No, I don't think so.")) << program.screen_dump();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(program.wait_for_text(23, 20, "Press any key to continue...", 4000))
        << program.screen_dump();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    RecordProperty("took_ms", static_cast<int>(took));
    EXPECT_NEAR(static_cast<double>(took), 2400, 150);
}

#ifdef SKELVANE_HAVE_ALSA

namespace {

// ALSA's configuration, in place of the system's: its default device writes into the FIFO.
std::string fifo_card_config(const std::string& fifo) {
    return "pcm.!default { type file slave.pcm { type null } file \"" + fifo + "\" format raw }\n";
}

// A run whose sound card is a FIFO that no one ever reads, so that opening the card never
// returns: a sound server that never answers.
struct DeafCardRun {
    DeafCardRun() {
        dir.write("question.db", two_questions);
        mkfifo(dir.file("card.fifo").c_str(), 0600);
        dir.write("alsa.conf", fifo_card_config(dir.file("card.fifo")));
        program = std::make_unique<PtyProgram>(
            dir.path(), PtyOptions{.environment = {"ALSA_CONFIG_PATH=" + dir.file("alsa.conf")}});
    }
    // At the first question of a test of two, with immediate feedback on.
    bool at_first_question() {
        if (!program->wait_for_text(19, 10, "Loaded 2 questions.")) return false;
        program->send(" dn2\ra");
        return program->wait_for_text(2, 1, "3001.");
    }

    RunDir dir;
    std::unique_ptr<PtyProgram> program;
};

// Copies everything written into the FIFO, until its writer closes it, into a file.
void drain(const std::string& fifo, const std::string& file) {
    const int in = open(fifo.c_str(), O_RDONLY);
    std::ofstream out(file, std::ios::binary);
    char chunk[65536];
    for (ssize_t got; in >= 0 && (got = read(in, chunk, sizeof chunk)) > 0;)
        out.write(chunk, got);
    if (in >= 0) close(in);
}

}  // namespace

TEST(SoundE2E, ASlowSoundDeviceHoldsUpNoStartAndTheFirstCuePlaysWhole) {
    RunDir dir;
    dir.write("question.db", two_questions);
    const std::string fifo = dir.file("card.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    dir.write("alsa.conf", fifo_card_config(fifo));
    PtyProgram program(dir.path(), {.environment = {"ALSA_CONFIG_PATH=" + dir.file("alsa.conf")}});
    // The device cannot open while no one reads the FIFO, yet start-up goes on to the end.
    ASSERT_TRUE(program.wait_for_text(19, 10, "Loaded 2 questions.")) << program.screen_dump();
    program.send(" dn2\ra");
    ASSERT_TRUE(program.wait_for_text(2, 1, "3001.")) << program.screen_dump();
    program.send("c\r");
    ASSERT_TRUE(program.catch_text(23, 10, "No, I don't think so.")) << program.screen_dump();
    // Only now does the device open: the cue under way waits for it.
    std::thread reader([&] { drain(fifo, dir.file("card.raw")); });
    const bool verdict = program.wait_for_text(23, 20, "Press any key to continue...", 8000);
    program.send(" \033");
    if (verdict) {
        EXPECT_TRUE(program.wait_for_text(20, 10, "Select: "));
    }
    // Sound off, so that the quit question's alert adds nothing to what the device heard; the
    // answer was never saved, so the program asks first.
    program.send("e");
    EXPECT_TRUE(program.wait_for_text(8, 36, "OFF"));
    program.send("\033");
    EXPECT_TRUE(program.wait_for_text(22, 10, "Your answers have not been saved."));
    program.send("y");
    EXPECT_EQ(program.wait_exit(), 0);
    reader.join();
    ASSERT_TRUE(verdict) << program.screen_dump();

    const std::vector<Stretch> heard = stretches_of(read_raw_samples(dir.file("card.raw")), 48000);
    std::vector<double> tones;
    for (const Stretch& stretch : heard) {
        if (stretch.hz == 0) continue;
        tones.push_back(std::round(stretch.hz / 25) * 25);
        EXPECT_NEAR(stretch.ms, 400, 30) << stretch.hz << " Hz";
    }
    EXPECT_EQ(tones, (std::vector<double>{500, 300, 475, 275, 450, 250}));
}

TEST(SoundE2E, ACardThatNeverAnswersIsGivenUpAndTheCuesKeepTheirPauses) {
    DeafCardRun run;
    PtyProgram& program = *run.program;
    ASSERT_TRUE(run.at_first_question()) << program.screen_dump();
    program.send("c\r");
    ASSERT_TRUE(program.catch_text(23, 10, "No, I don't think so.")) << program.screen_dump();
    ASSERT_TRUE(program.wait_for_text(23, 20, "Press any key to continue...", 4000))
        << program.screen_dump();
    program.send(" ");
    ASSERT_TRUE(program.wait_for_text(2, 1, "3002.")) << program.screen_dump();
    program.send("a\r");
    ASSERT_TRUE(program.catch_text(23, 10, "Correct!")) << program.screen_dump();
    ASSERT_TRUE(program.wait_for_text(2, 64, "#   done = 2", 4000)) << program.screen_dump();
    program.send("\033");
    ASSERT_TRUE(program.wait_for_text(20, 10, "Select: ")) << program.screen_dump();
    program.send("\033");
    ASSERT_TRUE(program.wait_for_text(22, 10, "Your answers have not been saved."));
    program.send("y");
    EXPECT_EQ(program.wait_exit(1000), 0);
}

TEST(SoundE2E, ASignalEndsTheProgramWhileACueWaitsForACardThatNeverAnswers) {
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        DeafCardRun run;
        PtyProgram& program = *run.program;
        ASSERT_TRUE(run.at_first_question()) << program.screen_dump();
        program.send("c\r");
        ASSERT_TRUE(program.catch_text(23, 10, "No, I don't think so.")) << program.screen_dump();
        kill(program.pid(), signal_number);
        EXPECT_EQ(program.wait_exit(1000), 128 + signal_number) << "signal " << signal_number;
        EXPECT_TRUE(program.modes_restored()) << "signal " << signal_number;
    }
}

TEST(SoundE2E, QuitEndsAtOnceWhileTheCardThatNeverAnswersIsStillOpening) {
    DeafCardRun run;
    PtyProgram& program = *run.program;
    ASSERT_TRUE(program.wait_for_text(19, 10, "Loaded 2 questions.")) << program.screen_dump();
    program.send(" q");
    EXPECT_EQ(program.wait_exit(1000), 0);
    EXPECT_NE(program.screen_dump().find("Good luck and happy flying!"), std::string::npos)
        << program.screen_dump();
    EXPECT_TRUE(program.modes_restored());
}

#else

TEST(SoundE2E, NeedsAlsa) {
    GTEST_SKIP() << "built without ALSA (libasound2-dev)";
}

#endif
