#include "app/start_up.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "support/test_program.h"
#include "ui/window.h"

TEST(StartUp, IntroScreenInsideTheFrame) {
    TestProgram t;
    show_screen_table(t.con(), intro_table);
    const std::vector<std::string> expected = {
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║",
        "║         This FAA pilot's written test program is brought                     ║",
        "║         to you courtesy of Talvery - PP-ASEL                                 ║",
        "║         and others who have volunteered their efforts                        ║",
        "║         without compensation.                                                ║",
        "║",
        "║",
        "║         If you have not already done so, please read the                     ║",
        "║         accompanying 'readme.faa' file which came with this program.         ║",
        "║         No money is solicited, but your help in improving                    ║",
        "║         this program will be appreciated by many.                            ║",
        "║",
        "║         -Talvery                                                             ║",
    };
    const auto screen = t.screen();
    for (std::size_t r = 0; r < expected.size(); ++r) {
        if (expected[r] == "║") {
            EXPECT_EQ(screen[r], "║" + std::string(78, ' ') + "║") << r;
        } else {
            EXPECT_EQ(screen[r], expected[r]) << r;
        }
    }
}

TEST(FatalError, WritesAtRow22AndEndsWithStatus1) {
    TestProgram t;
    win_clear(t.con());
    win_printf_at(t.con(), 22, 40, "old text here");
    try {
        fatal_error(t.con(), "Couldn't open the question database file\n");
        FAIL();
    } catch (const ProgramExit& end) {
        EXPECT_EQ(end.status, 1);
    }
    EXPECT_EQ(t.text(22, 10, 40), "Couldn't open the question database file");
    // The newline at its end clears the rest of the row, the frame's edge included.
    EXPECT_EQ(t.text(22, 50, 30), std::string(30, ' '));
    EXPECT_EQ(t.ch(22, 0), U'║');
}

namespace {

// Everything the program has sent to the terminal; curses writes to the descriptor, past the
// stream's buffer.
std::string sent_to(std::FILE* terminal_output) {
    std::string sent(1 << 16, '\0');
    const ssize_t got = pread(fileno(terminal_output), sent.data(), sent.size(), 0);
    sent.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return sent;
}

}  // namespace

TEST(RunProgram, MissingDatabaseEndsWithItsMessage) {
    setenv("LC_ALL", "C.UTF-8", 1);
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    TestTerminal terminal(in, out);
    RecordingSpeaker speaker;
    Program program(terminal, speaker);
    program.database_name = "/nonexistent/question.db";
    EXPECT_EQ(run_program(program), 1);
    EXPECT_FALSE(terminal.is_open());
    EXPECT_NE(sent_to(out).find("Couldn't find the question database file"), std::string::npos)
        << sent_to(out);
    std::fclose(in);
    std::fclose(out);
}

namespace {

// Notes what had reached the terminal when start-up let the sound device start to open, and
// every other use of the device before that.
class WarmUpWitness final : public Speaker {
public:
    explicit WarmUpWitness(std::FILE* terminal_output) : output_(terminal_output) {}
    void play(Tune) override { ++uses_before_warm_up; }
    void warm_up() override {
        ++warm_ups;
        // Curses writes to the descriptor, past the stream's buffer.
        char sent[16384];
        const ssize_t got = pread(fileno(output_), sent, sizeof sent, 0);
        sent_at_warm_up.assign(sent, got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    int warm_ups = 0;
    int uses_before_warm_up = 0;
    std::string sent_at_warm_up;

private:
    std::FILE* output_;
};

}  // namespace

TEST(StartUp, TheSoundDeviceStartsToOpenOnlyOnceTheIntroIsOnTheTerminal) {
    ScratchDir dir;
    dir.write("question.db", "3001|A|Q?|A|B|C|x|y|z\n");
    dir.write("keys", " ");
    setenv("LC_ALL", "C.UTF-8", 1);
    std::FILE* in = std::fopen(dir.file("keys").c_str(), "r");
    std::FILE* out = std::tmpfile();
    {
        TestTerminal terminal(in, out);
        WarmUpWitness speaker(out);
        Program program(terminal, speaker);
        const std::string bank = dir.file("question.db");
        program.database_name = bank.c_str();
        start_up(program);
        EXPECT_EQ(speaker.warm_ups, 1);
        EXPECT_EQ(speaker.uses_before_warm_up, 0);
        EXPECT_NE(speaker.sent_at_warm_up.find("-Talvery"), std::string::npos)
            << speaker.sent_at_warm_up;
        EXPECT_NE(speaker.sent_at_warm_up.find("accompanying 'readme.faa' file"),
                  std::string::npos);
        terminal.close();
    }
    std::fclose(in);
    std::fclose(out);
}

namespace {

// A speaker whose device fails as the system can fail under the program.
class FailingSpeaker final : public Speaker {
public:
    void play(Tune) override {}
    void warm_up() override { throw std::system_error(EAGAIN, std::generic_category()); }
};

}  // namespace

TEST(RunProgram, ASystemFailureEndsThroughTheFatalPathWithTheTerminalRestored) {
    ScratchDir dir;
    dir.write("question.db", "3001|A|Q?|A|B|C|x|y|z\n");
    setenv("LC_ALL", "C.UTF-8", 1);
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    TestTerminal terminal(in, out);
    FailingSpeaker speaker;
    Program program(terminal, speaker);
    const std::string bank = dir.file("question.db");
    program.database_name = bank.c_str();
    int status = -1;
    EXPECT_NO_THROW(status = run_program(program));
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(terminal.is_open()) << "the terminal restored";
    char sent[16384];
    const ssize_t got = pread(fileno(out), sent, sizeof sent, 0);
    const std::string shown(sent, got > 0 ? static_cast<std::size_t>(got) : 0);
    EXPECT_NE(shown.find("Cannot go on: Resource temporarily unavailable"), std::string::npos)
        << shown;
    std::fclose(in);
    std::fclose(out);
}
