// Resizes while the program is not reading a key: during a cue or an alert the terminal goes to
// 40x12 and back, and the next screen is exactly what it would have been without the resize.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/pty_program.h"

namespace {

const char* const bank =
    "3001|B|Which is the second letter?|Alpha|Bravo|Charlie|Bravo is second.|Alpha is "
    "first.|Charlie is third.\n"
    "3002|A|Which is the first letter?|Alpha|Bravo|Charlie|Alpha is first.|Bravo is "
    "second.|Charlie is third.\n";

// A test of both questions with sound off and immediate feedback on, at its first question.
struct FeedbackRun {
    FeedbackRun() {
        dir.write("question.db", bank);
        // The build on the program's own clock, so that the cues and alerts take their time.
        program = std::make_unique<PtyProgram>(SKELVANE_TIMED_BINARY, dir.path(), PtyOptions{});
        EXPECT_TRUE(program->wait_for_text(23, 20, "Press any key")) << program->screen_dump();
        program->send(" ");
        EXPECT_TRUE(program->wait_for_text(20, 10, "Select: ")) << program->screen_dump();
        program->send("n2\red");
        EXPECT_TRUE(program->wait_for_text(6, 36, "ON ")) << program->screen_dump();
        program->send("a");
        EXPECT_TRUE(question(3001)) << program->screen_dump();
    }
    bool question(int number) { return program->wait_for_text(2, 1, std::to_string(number) + "."); }
    void resize_and_back() {
        program->resize(12, 40);
        program->resize(25, 80);
    }
    bool shows(const std::vector<std::string>& screen) {
        return program->wait_until([&] { return program->screen() == screen; }, 6000);
    }

    RunDir dir;
    std::unique_ptr<PtyProgram> program;
};

std::vector<std::string> explanation_of_a_wrong_answer(bool resize_during_the_cue) {
    FeedbackRun run;
    PtyProgram& program = *run.program;
    program.send("a\r");  // wrong: the cue, then the explanation
    EXPECT_TRUE(program.wait_for_text(23, 10, "No, I don't think so.")) << program.screen_dump();
    if (resize_during_the_cue) run.resize_and_back();
    EXPECT_TRUE(program.wait_for_text(23, 20, "Press any key to continue...", 6000))
        << program.screen_dump();
    EXPECT_TRUE(program.wait_for_screen_text("The correct answer is: B"));
    program.settle(30);
    return program.screen();
}

}  // namespace

TEST(ResizeE2E, DuringACueTheNextScreenIsDrawnWhole) {
    const std::vector<std::string> expected = explanation_of_a_wrong_answer(false);
    FeedbackRun run;
    PtyProgram& program = *run.program;
    program.send("a\r");
    ASSERT_TRUE(program.wait_for_text(23, 10, "No, I don't think so.")) << program.screen_dump();
    run.resize_and_back();
    EXPECT_TRUE(run.shows(expected)) << program.screen_dump();
}

TEST(ResizeE2E, DuringTheAlertOfARefusedChangeThePageIsDrawnWhole) {
    FeedbackRun run;
    PtyProgram& program = *run.program;
    program.send("b\r");  // right: the cue, then the next question
    ASSERT_TRUE(run.question(3002)) << program.screen_dump();
    program.send("-");
    ASSERT_TRUE(run.question(3001));
    program.settle(30);
    const std::vector<std::string> locked_page = program.screen();
    program.send("c");  // the answer is locked: the alert, then the page again
    ASSERT_TRUE(program.wait_for_text(22, 10, "Changes no longer allowed"))
        << program.screen_dump();
    run.resize_and_back();
    EXPECT_TRUE(run.shows(locked_page)) << program.screen_dump();
}

TEST(ResizeE2E, QAtTheSizeNoticeAsksFirstWhenAnswersWouldBeLost) {
    RunDir dir;
    dir.write("question.db", bank);
    PtyProgram program(dir.path());
    ASSERT_TRUE(program.wait_for_text(23, 20, "Press any key")) << program.screen_dump();
    program.send(" ");
    ASSERT_TRUE(program.wait_for_text(20, 10, "Select: "));
    program.send("n2\ra");
    ASSERT_TRUE(program.wait_for_text(2, 1, "300")) << program.screen_dump();
    program.send("b\033");  // an answer, not saved
    // The menu whole, not its prompt left over under the page still being drawn.
    ASSERT_TRUE(program.wait_until([&] {
        return program.text(20, 10, 8) == "Select: " && program.text(2, 1, 4) == "    ";
    })) << program.screen_dump();
    program.resize(12, 40);
    ASSERT_TRUE(program.wait_for_screen_text("Enlarge it, or press Q to quit."))
        << program.screen_dump();
    program.send("q");
    ASSERT_TRUE(program.wait_for_screen_text("Your answers have not bee")) << program.screen_dump();
    program.send("n");
    ASSERT_TRUE(program.wait_until([&] {
        const std::string dump = program.screen_dump();
        return dump.find("This terminal is 40x12.") != std::string::npos &&
               dump.find("Your answers") == std::string::npos;
    })) << program.screen_dump();
    program.resize(25, 80);
    ASSERT_TRUE(program.wait_for_text(10, 10, "A - Answer the questions")) << program.screen_dump();
    EXPECT_TRUE(program.wait_for_text(22, 10, std::string(62, ' '))) << "no question left over";
    EXPECT_EQ(program.wait_exit(0), -1);
    program.resize(12, 40);
    ASSERT_TRUE(program.wait_for_screen_text("Enlarge it, or press Q to quit."));
    program.send("q");
    ASSERT_TRUE(program.wait_for_screen_text("Your answers have not bee")) << program.screen_dump();
    program.send("y");
    EXPECT_EQ(program.wait_exit(), 0);
}
