// Keys and terminals: sequences the program does not know, Alt combinations, the 24-row
// screen, terminals that cannot show the screens, and keys that would lose a test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "e2e/pty_program.h"

namespace {

const char* const bank =
    "3001|B|Which is the second letter?|Alpha|Bravo|Charlie|Bravo is second.|Alpha is "
    "first.|Charlie is third.\n"
    "3002|A|Which is the first letter?|Alpha|Bravo|Charlie|Alpha is first.|Bravo is "
    "second.|Charlie is third.\n"
    "3003|C|Which is the third letter?|Alpha|Bravo|Charlie|Charlie is third.|Alpha is "
    "first.|Bravo is second.\n";

// What terminals send for keys that mean nothing here: xterm's and tmux's modified cursor and
// function keys, screen's and the Linux console's own forms, and Alt with a key.
const char* const meaningless[] = {
    "\033[H",    "\033[F",     "\033OH",    "\033OF",     // Home, End
    "\033[1~",   "\033[4~",                               // Home, End (console, screen)
    "\033[1;5A", "\033[1;2A",  "\033[1;3A", "\033[1;5C",  // Ctrl-, Shift-, Alt-Up, Ctrl-Right
    "\033[1;2D", "\033[1;2P",  "\033[1;5P", "\033O2P",    // Shift-Left, Shift-, Ctrl-F1
    "\033[25~",  "\033[15;5~", "\033[[A",   "\033[[E",    // screen's Shift-F1, console F1, F5
    "\033Oa",    "\033[200~",  "\033[201~",               // rxvt Ctrl-Up, paste brackets
    "\033a",     "\033d",      "\033q",     "\033Q",      // Alt with a letter
    "\033h",     "\0331",      "\033\r",    "\033 ",      // ... a digit, Enter, space
};

void send_all_meaningless(PtyProgram& program) {
    for (const char* keys : meaningless)
        program.send(keys);
}

struct KeysRun {
    explicit KeysRun(const std::string& term, int rows = 25) {
        dir.write("question.db", bank);
        program = std::make_unique<PtyProgram>(dir.path(), PtyOptions{.rows = rows, .term = term});
        EXPECT_TRUE(program->wait_for_text(19, 10, "Loaded 3 questions.")) << term;
        program->send(" ");
        EXPECT_TRUE(menu()) << program->screen_dump();
        program->send("n3\r");
        EXPECT_TRUE(program->wait_for_text(7, 36, "3 ")) << program->screen_dump();
    }
    // The whole menu, not rows of it left over under a screen still being drawn.
    bool menu() {
        return program->wait_until([&] {
            return program->text(20, 10, 8) == "Select: " && program->text(2, 1, 5) == "     " &&
                   program->text(10, 10, 24) == "A - Answer the questions";
        });
    }
    bool question(int number) { return program->wait_for_text(2, 1, std::to_string(number) + "."); }

    RunDir dir;
    std::unique_ptr<PtyProgram> program;
};

// The number of the question on the page, or -1 when the page shows none.
int question_number(const PtyProgram& program) {
    const std::string shown = program.text(2, 1, 5);
    if (shown.size() != 5 || shown[4] != '.') return -1;
    for (int i = 0; i < 4; ++i) {
        if (shown[static_cast<std::size_t>(i)] < '0' || shown[static_cast<std::size_t>(i)] > '9')
            return -1;
    }
    return std::stoi(shown.substr(0, 4));
}

const char* const terms[] = {"xterm-256color", "screen", "tmux-256color", "linux"};

}  // namespace

TEST(KeysE2E, SequencesWithNoMeaningChangeNothingAtTheMenu) {
    for (const char* term : terms) {
        KeysRun run(term);
        PtyProgram& program = *run.program;
        program.settle(30);  // the menu drawn whole after the number was set
        const std::vector<std::string> before = program.screen();
        send_all_meaningless(program);
        program.send("d");  // the first key that means something
        ASSERT_TRUE(program.wait_for_text(6, 36, "ON ")) << term << "\n" << program.screen_dump();
        std::vector<std::string> after = program.screen();
        after[6] = before[6];
        EXPECT_EQ(after, before) << term << ": only Display answers changed";
        EXPECT_EQ(program.wait_exit(0), -1) << term << ": still running";
    }
}

TEST(KeysE2E, SequencesWithNoMeaningChangeNothingInTheAnsweringLoop) {
    for (const char* term : terms) {
        KeysRun run(term);
        PtyProgram& program = *run.program;
        program.send("a");
        ASSERT_TRUE(run.question(3001)) << term << "\n" << program.screen_dump();
        program.send("b");
        ASSERT_TRUE(program.wait_for_text(6, 1, ">> B.")) << term;
        send_all_meaningless(program);
        program.send("+");
        ASSERT_TRUE(run.question(3002)) << term << "\n" << program.screen_dump();
        EXPECT_TRUE(program.wait_for_text(2, 64, "#   done = 1 ")) << program.screen_dump();
        program.send("-");
        ASSERT_TRUE(run.question(3001)) << term;
        EXPECT_TRUE(program.wait_for_text(6, 1, ">> B.")) << term << ": the choice is the one made";
        program.send("\033");
        ASSERT_TRUE(run.menu()) << term << "\n" << program.screen_dump();
        EXPECT_TRUE(program.wait_for_text(6, 36, "OFF")) << term;
    }
}

TEST(KeysE2E, SequencesWithNoMeaningAddNothingToATypedLine) {
    for (const char* term : terms) {
        KeysRun run(term);
        PtyProgram& program = *run.program;
        program.send("n");
        ASSERT_TRUE(program.wait_for_text(22, 10, "Enter number of questions in test: "));
        send_all_meaningless(program);
        program.send("2\r");
        ASSERT_TRUE(program.wait_for_text(7, 36, "2 ")) << term << "\n" << program.screen_dump();
        program.send("a");
        // Two of the three are drawn: whichever comes first, without waiting out the other.
        ASSERT_TRUE(program.wait_until([&] {
            const std::string shown = program.text(2, 1, 5);
            return shown == "3001." || shown == "3002.";
        })) << term;
        program.send("\033");
        ASSERT_TRUE(run.menu()) << term;
        program.send("v");
        ASSERT_TRUE(program.wait_for_text(12, 10, "File name: ")) << term;
        program.send("my");
        send_all_meaningless(program);
        program.send(".ses\r");
        ASSERT_TRUE(run.menu()) << term << "\n" << program.screen_dump();
        EXPECT_TRUE(std::filesystem::exists(run.dir.path() + "/my.ses")) << term;
    }
}

TEST(KeysE2E, TheFrameStaysWholeThroughCuesAndPromptsAt24And25Rows) {
    for (const int rows : {24, 25}) {
        KeysRun run("xterm-256color", rows);
        PtyProgram& program = *run.program;
        const int bottom = rows - 1;
        program.send("ed");  // sound off, immediate feedback on
        ASSERT_TRUE(program.wait_for_text(6, 36, "ON ")) << program.screen_dump();
        program.send("a");
        ASSERT_TRUE(run.question(3001));
        program.send("a\r");  // wrong: the cue, then the explanation
        ASSERT_TRUE(program.catch_text(rows - 2, 10, "No, I don't think so."))
            << rows << "\n"
            << program.screen_dump();
        EXPECT_EQ(program.ch(bottom, 10), U'═') << rows;
        EXPECT_EQ(program.ch(bottom, 0), U'╚') << rows;
        ASSERT_TRUE(program.wait_for_text(rows - 2, 20, "Press any key to continue...", 6000))
            << program.screen_dump();
        EXPECT_EQ(program.ch(bottom, 40), U'═') << rows;
        program.send(" ");
        ASSERT_TRUE(run.question(3002));
        program.send("a\r");  // right
        ASSERT_TRUE(program.catch_text(rows - 2, 10, "Correct!")) << program.screen_dump();
        EXPECT_EQ(program.ch(bottom, 10), U'═') << rows;
        ASSERT_TRUE(run.question(3003)) << program.screen_dump();
        program.send("\033");
        ASSERT_TRUE(run.menu()) << program.screen_dump();
        program.send("n1\r");  // rejected: fewer than two
        ASSERT_TRUE(program.wait_for_text(22, 10, "Enter number of questions in test:  "))
            << program.screen_dump();
        EXPECT_EQ(program.ch(bottom, 0), U'╚') << rows << "\n" << program.screen_dump();
        EXPECT_EQ(program.ch(22, 79), U'║') << rows;
    }
}

TEST(KeysE2E, TypedAheadKeysDoNotSkipAnExplanation) {
    KeysRun run("xterm-256color");
    PtyProgram& program = *run.program;
    program.send("ed");
    ASSERT_TRUE(program.wait_for_text(6, 36, "ON "));
    program.send("a");
    ASSERT_TRUE(run.question(3001));
    program.send("a\r\r");  // wrong, and Enter again at once, during the cue
    ASSERT_TRUE(program.wait_for_text(23, 20, "Press any key to continue...", 6000))
        << program.screen_dump();
    EXPECT_FALSE(program.wait_for_text(2, 1, "3002.", 300)) << "the explanation is still there";
    EXPECT_TRUE(program.wait_for_screen_text("The correct answer is: B"));
    program.send(" ");
    EXPECT_TRUE(run.question(3002)) << program.screen_dump();
}

TEST(KeysE2E, QuittingWithUnsavedAnswersAsksFirst) {
    KeysRun run("xterm-256color");
    PtyProgram& program = *run.program;
    program.send("a");
    ASSERT_TRUE(run.question(3001));
    program.send("b\033");
    ASSERT_TRUE(run.menu());
    program.send("\033");  // the second Esc of a reflex
    const std::string question = "Your answers have not been saved.  Do you wish to quit anyway?";
    ASSERT_TRUE(program.wait_for_text(22, 10, question)) << program.screen_dump();
    program.send("x");     // ignored
    program.send("\033");  // Esc answers no: the menu again, once the alert's tone is over
    ASSERT_TRUE(program.wait_for_text(22, 10, std::string(62, ' '), 3000)) << program.screen_dump();
    EXPECT_EQ(program.wait_exit(0), -1);
    program.send("v");
    ASSERT_TRUE(program.wait_for_text(12, 10, "File name: ")) << program.screen_dump();
    program.send("kept.ses\r");
    ASSERT_TRUE(run.menu());
    program.send("q");  // saved: nothing to lose
    EXPECT_EQ(program.wait_exit(), 0);
    EXPECT_TRUE(std::filesystem::exists(run.dir.path() + "/kept.ses"));
}

TEST(KeysE2E, TerminalsThatCannotShowTheScreensAreRefusedWithAMessage) {
    RunDir dir;
    dir.write("question.db", bank);
    {
        PtyProgram program(dir.path(), {.term = "dumb"});
        EXPECT_EQ(program.wait_exit(), 1);
        EXPECT_TRUE(program.wait_for_screen_text("cannot initialize screen!", 1000))
            << program.screen_dump();
    }
    {
        PtyProgram program(dir.path(), {.stdin_not_a_terminal = true});
        EXPECT_EQ(program.wait_exit(), 1);
        EXPECT_TRUE(
            program.wait_for_screen_text("skelvane: standard input is not a terminal", 1000))
            << program.screen_dump();
    }
}

TEST(WorkingSetE2E, ASubjectKeyGivesATestFromThatBlockAlone) {
    RunDir dir;
    dir.use_bundled_bank();
    PtyProgram program(dir.path());
    ASSERT_TRUE(program.wait_for_text(23, 20, "Press any key")) << program.screen_dump();
    program.send(" ");
    ASSERT_TRUE(program.wait_for_text(20, 10, "Select: "));
    program.send("w");
    ASSERT_TRUE(program.wait_for_text(1, 8, "Select the working set")) << program.screen_dump();
    program.send("\033");  // Esc changes nothing
    ASSERT_TRUE(program.wait_for_text(5, 10, "W - select Working set  = PP-ASEL"));
    program.send("w");
    ASSERT_TRUE(program.wait_for_text(11, 10, "5 - Aerodynamics")) << program.screen_dump();
    program.send("5");
    ASSERT_TRUE(program.wait_for_text(5, 10, "W - select Working set  = Aerodynamics"))
        << program.screen_dump();
    program.send("n10\r");
    ASSERT_TRUE(program.wait_for_text(7, 36, "10 "));
    program.send("a");
    ASSERT_TRUE(program.wait_for_text(2, 1, "35")) << program.screen_dump();
    int shown = question_number(program);
    for (int i = 0; i < 9; ++i) {
        program.send("+");
        // A page of its own for each: the next question of the test, higher in number.
        ASSERT_TRUE(program.wait_until([&] { return question_number(program) > shown; }))
            << "question " << i + 2 << "\n"
            << program.screen_dump();
        shown = question_number(program);
        EXPECT_EQ(shown / 100, 35) << "question " << i + 2;
    }
}
