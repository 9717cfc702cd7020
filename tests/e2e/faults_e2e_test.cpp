#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>

#include "e2e/pty_program.h"
#include "support/sanitizers.h"

namespace {

std::string bank(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int n = 3000 + i;
        text += std::to_string(n) + "|" + static_cast<char>('A' + i % 3) + "|Question " +
                std::to_string(n) +
                " asks something?|First answer|Second answer|Third answer|The comment.|First "
                "wrong.|Second wrong.\n";
    }
    return text;
}

double cpu_seconds(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The names of the files in the run's folder, sorted.
std::vector<std::string> files_in(const RunDir& dir) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

bool at_menu(PtyProgram& program) {
    return program.wait_until([&] {
        return program.text(20, 10, 8) == "Select: " &&
               program.text(10, 10, 24) == "A - Answer the questions" && program.ch(24, 79) == U'╝';
    });
}

void to_menu(PtyProgram& program) {
    ASSERT_TRUE(program.wait_for_text(23, 20, "Press any key")) << program.screen_dump();
    program.send(" ");
    ASSERT_TRUE(at_menu(program)) << program.screen_dump();
}

// The modes a fresh pseudo-terminal starts with, which the program must leave as it found them.
termios fresh_modes() {
    int master = -1;
    int slave = -1;
    termios modes{};
    openpty(&master, &slave, nullptr, nullptr, nullptr);
    tcgetattr(slave, &modes);
    close(master);
    close(slave);
    return modes;
}

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

TEST(Faults, TermRestoresTheTerminalAndEndsAtOnce) {
    for (const bool answering : {false, true}) {
        for (const int signal_number :
             {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU}) {
            RunDir dir;
            dir.write("question.db", bank(80));
            PtyProgram program(dir.path());
            to_menu(program);
            if (answering) {
                program.send("a");
                ASSERT_TRUE(program.wait_for_text(2, 1, "30")) << program.screen_dump();
            }
            termios raw{};
            ASSERT_TRUE(program.modes(raw));
            EXPECT_EQ(raw.c_lflag & ICANON, 0u) << "raw while it runs";
            kill(program.pid(), signal_number);
            const int status = program.wait_exit(1000);
            EXPECT_EQ(status, 128 + signal_number);
            EXPECT_LT(cpu_seconds(program.usage()), 0.1);
            termios after{};
            ASSERT_TRUE(program.modes(after));
            EXPECT_TRUE(same_modes(after, fresh_modes()))
                << "the terminal modes are as they were after signal " << signal_number;
        }
    }
}

// A write past the file-size limit fails like a write to a full disk: the program says so and
// goes on, the old session as it was and no temporary file left.
TEST(Faults, ASaveBeyondTheFileSizeLimitIsAnErrorNotTheEnd) {
#ifdef SKELVANE_THREAD_SANITIZER
    GTEST_SKIP() << "ThreadSanitizer's runtime is killed by SIGXFSZ as it starts under this limit";
#endif
    RunDir dir;
    dir.write("question.db", bank(80));
    dir.write("old.ses", "the old session");
    PtyProgram program(dir.path(), {.file_size_limit = 0});
    to_menu(program);
    program.send("s");  // a test to save
    ASSERT_TRUE(at_menu(program)) << program.screen_dump();
    for (const std::string& keys : {std::string("vold.ses\ry"), std::string("vnew.ses\r")}) {
        program.send(keys);
        ASSERT_TRUE(program.wait_for_text(22, 10, "Error writing session save file - "))
            << keys << "\n"
            << program.screen_dump();
        ASSERT_TRUE(program.wait_for_text(23, 20, "Press any key")) << program.screen_dump();
        program.send(" ");
        ASSERT_TRUE(at_menu(program)) << program.screen_dump();
    }
    EXPECT_EQ(dir.read("old.ses"), "the old session");
    EXPECT_EQ(files_in(dir), (std::vector<std::string>{"old.ses", "question.db"}));
    program.send("\033");
    EXPECT_EQ(program.wait_exit(), 0);
}

// A save whose data cannot be made durable, or whose file cannot be given its mode, has
// failed: the program says why, and the old session and the folder stay as they were.
TEST(Faults, ASaveWhoseSyncOrModeFailsIsAnErrorWithItsReason) {
    const struct {
        const char* call;
        const char* reason;
    } cases[] = {{"fsync", "Input/output error"}, {"fchmod", "Operation not permitted"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        RunDir dir;
        dir.write("question.db", bank(80));
        dir.write("old.ses", "the old session");
        PtyProgram program(dir.path(), {.environment = {
                                            std::string("LD_PRELOAD=") + SKELVANE_FAILING_DISK,
                                            std::string("SKELVANE_FAILING_CALL=") + c.call,
                                            "ASAN_OPTIONS=verify_asan_link_order=0",
                                        }});
        to_menu(program);
        program.send("s");
        ASSERT_TRUE(at_menu(program)) << program.screen_dump();
        program.send("vold.ses\ry");
        ASSERT_TRUE(program.wait_for_text(
            22, 10, std::string("Error writing session save file - ") + c.reason))
            << program.screen_dump();
        ASSERT_TRUE(program.wait_for_text(23, 20, "Press any key")) << program.screen_dump();
        EXPECT_EQ(dir.read("old.ses"), "the old session");
        EXPECT_EQ(files_in(dir), (std::vector<std::string>{"old.ses", "question.db"}));
        program.send(" ");
        ASSERT_TRUE(at_menu(program)) << program.screen_dump();
        program.send("\033");
        EXPECT_EQ(program.wait_exit(), 0);
    }
}

// Control bytes in a text reach the terminal as the glyphs a PC text screen shows for them,
// never as themselves: a Tab would move the cursor, an Esc start a sequence.
TEST(Faults, ControlBytesInATextShowAsTheirGlyphs) {
    RunDir dir;
    dir.write("question.db", "3000|A|Tab\there, Esc\x1b[2J and DEL\x7f?|One|Two|Three|c|f|s\n" +
                                 bank(80).substr(bank(80).find('\n') + 1));
    PtyProgram program(dir.path());
    to_menu(program);
    program.send("n80\rda");  // the whole bank, so the test starts at question 3000
    ASSERT_TRUE(program.wait_for_text(2, 1, "3000.")) << program.screen_dump();
    EXPECT_TRUE(program.wait_until([&] {
        return program.row(2) ==
               "║3000. Tab○here, Esc←[2J and DEL⌂?                            ║ #   done = 0   ║";
    })) << program.screen_dump();
    program.send("\033\033");
    EXPECT_EQ(program.wait_exit(), 0);
}

TEST(Faults, TermDuringACueDoesNotWaitForTheCue) {
    RunDir dir;
    dir.write("question.db", bank(80));
    PtyProgram program(SKELVANE_TIMED_BINARY, dir.path(), {});  // a cue that lasts
    to_menu(program);
    program.send("n80\rda");  // the whole bank, so the test starts at question 3000
    ASSERT_TRUE(program.wait_for_text(2, 1, "3000."));
    program.send("c\r");  // question 3000's answer is A: the wrong-answer cue takes 2.4 seconds
    ASSERT_TRUE(program.wait_for_text(23, 10, "No, I don't think so."));
    kill(program.pid(), SIGTERM);
    EXPECT_EQ(program.wait_exit(1000), 128 + SIGTERM);
}

TEST(Faults, StandardInputThatIsNotATerminalEndsTheProgram) {
    RunDir dir;
    dir.write("question.db", bank(10));
    PtyProgram program(dir.path(), {.stdin_not_a_terminal = true});
    EXPECT_EQ(program.wait_exit(1000), 1);
    EXPECT_LT(cpu_seconds(program.usage()), 0.1);
}

TEST(Faults, AResizeDrawsTheScreenAfreshWithoutAKey) {
    RunDir dir;
    dir.write("question.db", bank(80));
    PtyProgram program(dir.path());
    to_menu(program);
    program.send("a");
    ASSERT_TRUE(program.wait_for_text(2, 1, "3")) << program.screen_dump();
    program.resize(24, 80);
    ASSERT_TRUE(program.wait_until([&] {
        return program.ch(23, 0) == U'╚' && program.ch(23, 79) == U'╝';
    })) << program.screen_dump();
    program.resize(30, 100);
    ASSERT_TRUE(program.wait_until([&] {
        return program.ch(29, 99) == U'╝' && program.ch(4, 79) == U'╣';
    })) << program.screen_dump();
    EXPECT_EQ(program.text(28, 20, 10), "          ") << "the rows follow the new bottom";
    program.send("\033");
    ASSERT_TRUE(program.wait_for_text(20, 10, "Select: "));
    program.send("\033");
    EXPECT_EQ(program.wait_exit(), 0);
}

bool shows_size_notice(PtyProgram& program, int rows, int cols) {
    const std::string size =
        "This terminal is " + std::to_string(cols) + "x" + std::to_string(rows) + ".";
    return program.wait_for_screen_text(size) &&
           program.wait_for_screen_text("Skelvane needs 80x24.") &&
           program.wait_for_screen_text("Enlarge it, or press Q to quit.");
}

TEST(Faults, ATooSmallTerminalShowsANoticeUntilItGrows) {
    RunDir dir;
    dir.write("question.db", bank(80));
    PtyProgram program(dir.path(), {.rows = 15, .cols = 60});
    ASSERT_TRUE(shows_size_notice(program, 15, 60)) << program.screen_dump();
    EXPECT_EQ(program.text(6, 18, 23), "This terminal is 60x15.") << "centred";
    program.send("a");  // waits: nothing but Esc or Q acts on the notice
    program.resize(25, 80);
    ASSERT_TRUE(program.wait_for_text(23, 20, "Press any key")) << program.screen_dump();
    EXPECT_EQ(program.text(19, 10, 20), "Loaded 80 questions.");
    program.send(" ");
    ASSERT_TRUE(at_menu(program)) << program.screen_dump();
    program.resize(20, 79);
    ASSERT_TRUE(shows_size_notice(program, 20, 79)) << program.screen_dump();
    program.resize(24, 80);
    ASSERT_TRUE(program.wait_for_text(20, 10, "Select: ")) << program.screen_dump();
    program.resize(10, 40);
    ASSERT_TRUE(shows_size_notice(program, 10, 40)) << program.screen_dump();
    program.send("q");
    EXPECT_EQ(program.wait_exit(), 0);
}

TEST(Faults, EscAtTheSizeNoticeEndsTheProgram) {
    RunDir dir;
    dir.write("question.db", bank(80));
    PtyProgram program(dir.path(), {.rows = 23, .cols = 80});
    ASSERT_TRUE(shows_size_notice(program, 23, 80)) << program.screen_dump();
    program.send("\033[A\033x");  // a cursor key and an Alt combination are no answer
    program.send("\033");
    EXPECT_EQ(program.wait_exit(), 0);
}

TEST(Faults, AFloodOfKeysLeavesTheProgramAnsweringEsc) {
    RunDir dir;
    dir.write("question.db", bank(80));
    PtyProgram program(dir.path());
    to_menu(program);
    program.send("n10\r");  // small tests, so the flood goes through many of them
    // Every key the program knows and many it does not, but none that quits, scores or turns
    // feedback on (whose cues and alerts take seconds each), nor a '/' or '.' in a file name.
    const std::string keys = "aAbBcC123!gGmMhHnNsSpPvVlLwWeE +-\t\r\x08\x7fxyz09\x03\x15";
    std::mt19937 random(12345);
    std::string flood;
    for (int i = 0; i < 10000; ++i)
        flood += keys[random() % keys.size()];
    program.send_paced(flood);
    int status = -1;
    for (int tries = 0; tries < 40 && status == -1; ++tries) {
        program.send("\033");
        if (program.wait_for_text(22, 10, "Your answers have not been saved.", 300))
            program.send("y");
        status = program.wait_exit(300);
    }
    EXPECT_EQ(status, 0) << program.screen_dump();
}
