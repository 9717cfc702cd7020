// Answers kept from a reflex: the retry of the missed questions, the questions before a test is
// replaced or scored, the rescue file written when the program is told to end, and keys typed
// during a cue.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "e2e/five_questions.h"
#include "e2e/pty_program.h"

namespace {

struct Drill {
    explicit Drill(const RunDir& dir, const std::string& binary = SKELVANE_BINARY)
        : program(binary, dir.path(), {}) {
        EXPECT_TRUE(program.wait_for_text(19, 10, "Loaded 5 questions.")) << program.screen_dump();
        program.send(" ");
    }
    // The whole menu, with nothing on its alert row.
    bool menu() {
        return program.wait_until([&] {
            return program.text(20, 10, 8) == "Select: " && program.text(2, 1, 5) == "     " &&
                   program.text(16, 10, 30) == "R - Retry the missed questions" &&
                   program.text(22, 10, 20) == std::string(20, ' ');
        });
    }
    bool alert(const std::string& text) { return program.wait_for_text(22, 10, text); }
    bool question(int number) { return program.wait_for_text(2, 1, std::to_string(number) + "."); }
    // The five questions as the test, then one answer chosen on the first and committed.
    void answer_one() {
        ASSERT_TRUE(menu()) << program.screen_dump();
        program.send("n5\ra");
        ASSERT_TRUE(question(3001)) << program.screen_dump();
        program.send("c\r");
        ASSERT_TRUE(question(3002)) << program.screen_dump();
    }
    PtyProgram program;
};

const std::string discard = "Your answers have not been saved.  Do you wish to discard them?";

}  // namespace

TEST(SafeguardsE2E, RetryTheMissedQuestionsOfAScoredTest) {
    RunDir dir;
    dir.write("question.db", five_questions);
    Drill run(dir);
    ASSERT_TRUE(run.menu()) << run.program.screen_dump();
    run.program.send("n5\ra");
    ASSERT_TRUE(run.question(3001));
    // Right, wrong, right, wrong, and 3005 left open.
    run.program.send("b\r");
    ASSERT_TRUE(run.question(3002));
    run.program.send("c\r");
    ASSERT_TRUE(run.question(3003));
    run.program.send("c\r");
    ASSERT_TRUE(run.question(3004));
    run.program.send("b\r");
    ASSERT_TRUE(run.question(3005));
    run.program.send("\033");
    ASSERT_TRUE(run.menu()) << run.program.screen_dump();
    run.program.send("r");  // not scored, no feedback: nothing judged yet, nothing told
    ASSERT_TRUE(run.alert("No question was missed.")) << run.program.screen_dump();
    run.program.send(" ");
    ASSERT_TRUE(run.menu());
    run.program.send("t");
    ASSERT_TRUE(run.alert("1 question is unanswered.  Score the test anyway?"))
        << run.program.screen_dump();
    run.program.send("y");
    ASSERT_TRUE(run.program.wait_for_text(10, 10, "Pct passed = 40 ")) << run.program.screen_dump();
    run.program.send(" ");
    ASSERT_TRUE(run.menu());
    run.program.send("r");
    ASSERT_TRUE(run.alert(discard)) << run.program.screen_dump();
    run.program.send("y");
    ASSERT_TRUE(run.menu()) << run.program.screen_dump();
    run.program.send("a");
    ASSERT_TRUE(run.question(3002)) << run.program.screen_dump();
    EXPECT_TRUE(run.program.wait_for_text(3, 64, "#  to go = 3 ")) << run.program.screen_dump();
    // Answer B's row is drawn after the status box: wait for it, without a marker.
    EXPECT_TRUE(run.program.wait_for_text(6, 1, "   B.")) << "nothing chosen";
    run.program.send("+");
    ASSERT_TRUE(run.question(3004));
    run.program.send("+");
    ASSERT_TRUE(run.question(3005));
    run.program.send("+");
    ASSERT_TRUE(run.question(3002)) << "three questions, in question order";
    run.program.send("\033");
    ASSERT_TRUE(run.menu());
    run.program.send("q");
    EXPECT_EQ(run.program.wait_exit(), 0) << "nothing answered since the retry: nothing asked";
}

TEST(SafeguardsE2E, NOrEscAtTheQuestionKeepsTheTest) {
    RunDir dir;
    dir.write("question.db", five_questions);
    Drill run(dir);
    run.answer_one();
    run.program.send("\033");
    ASSERT_TRUE(run.menu());
    for (const std::string& keys : {std::string("s"), std::string("l"), std::string("n4\ra")}) {
        run.program.send(keys);
        ASSERT_TRUE(run.alert(discard)) << keys << "\n" << run.program.screen_dump();
        run.program.send(keys == "s" ? "n" : "\033");
        ASSERT_TRUE(run.menu()) << keys << "\n" << run.program.screen_dump();
    }
    run.program.send("n5\ra");  // the number it was drawn with: the same test goes on
    ASSERT_TRUE(run.question(3002)) << run.program.screen_dump();
    run.program.send("-");
    ASSERT_TRUE(run.question(3001));
    EXPECT_TRUE(run.program.wait_for_text(8, 1, ">> C.")) << "the answer kept";
}

TEST(SafeguardsE2E, ASignalRescuesUnsavedAnswersAndTheNextStartSaysSo) {
    for (const int signal_number : {SIGHUP, SIGTERM, SIGINT}) {
        RunDir dir;
        dir.write("question.db", five_questions);
        {
            Drill run(dir);
            run.answer_one();
            kill(run.program.pid(), signal_number);
            EXPECT_EQ(run.program.wait_exit(1000), 128 + signal_number);
        }
        ASSERT_TRUE(std::filesystem::exists(dir.file("skelvane-rescue.ses"))) << signal_number;
        {
            Drill run(dir);
            ASSERT_TRUE(run.alert("A test was rescued as skelvane-rescue.ses; press L to load it."))
                << run.program.screen_dump();
            run.program.send(" ");
            ASSERT_TRUE(run.menu()) << run.program.screen_dump();
            run.program.send("l");
            ASSERT_TRUE(run.program.wait_for_text(12, 10, "File name: "));
            run.program.send("skelvane-rescue.ses\r");
            ASSERT_TRUE(run.menu()) << run.program.screen_dump();
            run.program.send("a");
            ASSERT_TRUE(run.question(3002)) << "where the test was left";
            EXPECT_TRUE(run.program.wait_for_text(2, 64, "#   done = 1 "));
            run.program.send("-");
            ASSERT_TRUE(run.question(3001));
            EXPECT_TRUE(run.program.wait_for_text(8, 1, ">> C.")) << run.program.screen_dump();
            run.program.send("c\r");  // the same answer again: still something to rescue
            ASSERT_TRUE(run.question(3002));
            kill(run.program.pid(), signal_number);
            EXPECT_EQ(run.program.wait_exit(1000), 128 + signal_number);
        }
        EXPECT_TRUE(std::filesystem::exists(dir.file("skelvane-rescue-1.ses")))
            << "the first rescue is never written over";
        {
            Drill run(dir);
            ASSERT_TRUE(run.alert("A test was rescued as skelvane-rescue-1.ses; press L"))
                << run.program.screen_dump();
            run.program.send(" ");
            ASSERT_TRUE(run.menu());
            run.program.send("q");
            EXPECT_EQ(run.program.wait_exit(), 0);
        }
        Drill again(dir);
        EXPECT_TRUE(again.menu()) << "said once\n" << again.program.screen_dump();
    }
}

TEST(SafeguardsE2E, ClosingTheTerminalRescuesUnsavedAnswers) {
    RunDir dir;
    dir.write("question.db", five_questions);
    {
        Drill run(dir);
        run.answer_one();
        run.program.close_terminal();
        EXPECT_EQ(run.program.wait_exit(1000), 128 + SIGHUP);
    }
    Drill run(dir);
    ASSERT_TRUE(run.alert("A test was rescued as skelvane-rescue.ses; press L to load it."))
        << run.program.screen_dump();
    run.program.send(" lskelvane-rescue.ses\ra");
    ASSERT_TRUE(run.question(3002)) << run.program.screen_dump();
    EXPECT_TRUE(run.program.wait_for_text(2, 64, "#   done = 1 ")) << run.program.screen_dump();
}

TEST(SafeguardsE2E, KeysTypedDuringTheCorrectCueAreDropped) {
    RunDir dir;
    dir.write("question.db", five_questions);
    Drill run(dir, SKELVANE_TIMED_BINARY);  // a cue that lasts
    ASSERT_TRUE(run.menu());
    run.program.send("dn5\ra");
    ASSERT_TRUE(run.question(3001)) << run.program.screen_dump();
    run.program.send("b\r\r");  // right, and Enter again at once, during the cue
    ASSERT_TRUE(run.program.catch_text(23, 10, "Correct!")) << run.program.screen_dump();
    ASSERT_TRUE(run.question(3002)) << run.program.screen_dump();
    EXPECT_FALSE(run.program.wait_for_text(2, 1, "3003.", 300)) << "3002 was not skipped";
    EXPECT_EQ(run.program.text(2, 64, 13), "#   done = 1 ");
}
