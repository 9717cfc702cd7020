#include <gtest/gtest.h>

#include "e2e/five_questions.h"
#include "e2e/pty_program.h"
#include "support/menu_screen.h"

namespace {

struct Session {
    explicit Session(const RunDir& dir, PtyOptions options = {}) : program(dir.path(), options) {
        EXPECT_TRUE(program.wait_for_text(19, 10, "Loaded 5 questions.")) << program.screen_dump();
        program.send(" ");
        EXPECT_TRUE(menu());
    }
    // The whole menu, not a prompt left over from it under a screen still being drawn.
    bool menu() {
        return program.wait_until([&] {
            return program.text(20, 10, 8) == "Select: " &&
                   program.text(10, 10, 24) == "A - Answer the questions" &&
                   program.text(12, 10, 17) == "P - Peek at score";
        });
    }
    // Sets the number of questions to five, so the test holds the whole bank.
    void five() {
        program.send("n5\r");
        EXPECT_TRUE(program.wait_for_text(7, 36, "5 ")) << program.screen_dump();
    }
    bool on_question(int number) {
        return program.wait_for_text(2, 1, std::to_string(number) + ".");
    }
    PtyProgram program;
};

}  // namespace

TEST(MenuE2E, TheMenuAtStartAndAfterToggles) {
    RunDir dir;
    dir.write("question.db", five_questions);
    Session s(dir);
    const std::vector<std::string>& expected = menu_at_start;
    EXPECT_TRUE(s.program.wait_until([&] { return s.program.screen() == expected; }))
        << s.program.screen_dump();
    EXPECT_TRUE(s.program.bold(5, 10));
    int row = 0;
    int col = 0;
    s.program.cursor(row, col);
    EXPECT_EQ(row, 20);
    EXPECT_EQ(col, 18);
    s.program.send("de");
    EXPECT_TRUE(s.program.wait_for_text(8, 36, "OFF"));
    EXPECT_TRUE(s.program.wait_for_text(6, 36, "ON ")) << s.program.screen_dump();
    s.program.send("\033");
    EXPECT_EQ(s.program.wait_exit(), 0);
}

TEST(MenuE2E, RejectedNumberClearsItsRowAndAnAcceptedOneShows) {
    RunDir dir;
    dir.write("question.db", five_questions);
    Session s(dir);
    s.program.send("n");
    ASSERT_TRUE(s.program.wait_for_text(22, 10, "Enter number of questions in test: "));
    s.program.send("9");
    ASSERT_TRUE(s.program.wait_for_text(22, 45, "9"));
    s.program.send("\r");  // more than the five loaded
    EXPECT_TRUE(s.program.wait_for_text(22, 10, "Enter number of questions in test:  "))
        << s.program.screen_dump();
    EXPECT_EQ(s.program.ch(24, 0), U'╚') << "the frame stays whole";
    EXPECT_EQ(s.program.ch(23, 0), U'║');
    s.program.send("4\r");
    ASSERT_TRUE(s.program.wait_for_text(7, 10, "N - Number of questions = 4 "));
    EXPECT_EQ(s.program.ch(24, 0), U'╚') << "the menu is drawn afresh";
}

TEST(TestE2E, AnswerNavigatePeekScoreAndReview) {
    RunDir dir;
    dir.write("question.db", five_questions);
    Session s(dir);
    s.five();
    s.program.send("a");
    ASSERT_TRUE(s.on_question(3001)) << s.program.screen_dump();
    EXPECT_TRUE(s.program.wait_for_text(2, 7, "Which is the second letter"))
        << s.program.screen_dump();
    EXPECT_TRUE(s.program.wait_for_text(2, 64, "#   done = 0 ")) << s.program.screen_dump();
    EXPECT_TRUE(s.program.wait_for_text(3, 64, "#  to go = 5 ")) << s.program.screen_dump();
    s.program.send("b");
    ASSERT_TRUE(s.program.wait_for_text(6, 1, ">> B. Bravo"));
    s.program.send("\r");  // right
    ASSERT_TRUE(s.on_question(3002));
    EXPECT_TRUE(s.program.wait_for_text(2, 64, "#   done = 1 "));
    s.program.send("c\r");  // wrong
    ASSERT_TRUE(s.on_question(3003));
    s.program.send("-");
    ASSERT_TRUE(s.on_question(3002));
    EXPECT_TRUE(s.program.wait_for_text(8, 1, ">> C. Charli")) << s.program.screen_dump();
    s.program.send("\033");
    ASSERT_TRUE(s.menu());
    s.program.send("p");
    ASSERT_TRUE(s.program.wait_for_text(21, 10, "# misses = 1, # answered = 2, % correct = 50"))
        << s.program.screen_dump();
    s.program.send(" ");
    ASSERT_TRUE(s.menu());
    s.program.send("t");
    ASSERT_TRUE(
        s.program.wait_for_text(22, 10, "3 questions are unanswered.  Score the test anyway?"))
        << s.program.screen_dump();
    s.program.send("y");
    ASSERT_TRUE(s.program.wait_for_text(2, 10, "Final test results"));
    EXPECT_TRUE(s.program.wait_for_text(6, 10, "# missed   = 4  ")) << s.program.screen_dump();
    EXPECT_TRUE(s.program.wait_for_text(10, 10, "Pct passed = 20 ")) << s.program.screen_dump();
    EXPECT_TRUE(s.program.wait_for_text(18, 10, "Back to school with you.  And remember,"))
        << s.program.screen_dump();
    s.program.send(" ");
    ASSERT_TRUE(s.program.wait_for_text(6, 36, "ON "));
    s.program.send("a");
    ASSERT_TRUE(s.on_question(3001));
    EXPECT_TRUE(s.program.wait_for_text(10, 4, "You are correct.")) << s.program.screen_dump();
    EXPECT_TRUE(s.program.wait_for_text(1, 64, "# missed = 4 ")) << s.program.screen_dump();
    s.program.send("m");
    ASSERT_TRUE(s.on_question(3002));
    EXPECT_TRUE(s.program.wait_for_text(10, 4, "The correct answer is: A"));
    EXPECT_TRUE(s.program.wait_for_text(11, 4, "Alpha is A.")) << s.program.screen_dump();
    EXPECT_TRUE(s.program.wait_for_text(13, 4, "Charlie is C."))
        << s.program.screen_dump() << "the comment on the answer chosen";
    s.program.send("a");
    EXPECT_TRUE(s.program.catch_text(22, 10, "Changes no longer allowed"));
    ASSERT_TRUE(s.program.wait_for_text(22, 10, "                         ", 3000))
        << "a new page follows";
    s.program.send("m");
    ASSERT_TRUE(s.on_question(3003));
    EXPECT_TRUE(
        s.program.wait_for_text(13, 4, "Remember, it's ALWAYS better to guess at an answer"));
    s.program.send("q");
    ASSERT_TRUE(s.menu());
    s.program.send("q");  // the answers were never saved
    ASSERT_TRUE(s.program.wait_for_text(
        22, 10, "Your answers have not been saved.  Do you wish to quit anyway?"));
    s.program.send("y");
    EXPECT_EQ(s.program.wait_exit(), 0);
}

TEST(TestE2E, ImmediateFeedbackOnAWrongAnswer) {
    RunDir dir;
    dir.write("question.db", five_questions);
    Session s(dir);
    s.five();
    s.program.send("ea");  // sound off: the cues still keep their lengths
    ASSERT_TRUE(s.on_question(3001));
    s.program.send("\033");
    ASSERT_TRUE(s.menu());
    s.program.send("d");
    ASSERT_TRUE(s.program.wait_for_text(6, 36, "ON "));
    s.program.send("a");
    ASSERT_TRUE(s.on_question(3001));
    EXPECT_TRUE(s.program.wait_for_text(1, 64, "# missed = 0 ")) << s.program.screen_dump();
    s.program.send("c\r");
    ASSERT_TRUE(s.program.catch_text(23, 10, "No, I don't think so."));
    ASSERT_TRUE(s.program.wait_for_text(23, 20, "Press any key to continue...", 4000))
        << s.program.screen_dump();
    EXPECT_TRUE(s.program.wait_for_text(10, 4, "The correct answer is: B"))
        << s.program.screen_dump();
    EXPECT_TRUE(s.program.wait_for_text(11, 4, "Bravo is B.")) << s.program.screen_dump();
    EXPECT_TRUE(s.program.wait_for_text(13, 4, "Charlie is ")) << s.program.screen_dump();
    EXPECT_TRUE(s.program.wait_for_text(2, 1, "3001."))
        << s.program.screen_dump() << "still on the question until a key";
    s.program.send(" ");
    ASSERT_TRUE(s.on_question(3002));
    EXPECT_TRUE(s.program.wait_for_text(1, 64, "# missed = 1 "));
    s.program.send("a\r");
    ASSERT_TRUE(s.program.catch_text(23, 10, "Correct!"));
    ASSERT_TRUE(s.on_question(3003));
}

TEST(SessionE2E, ATestSavedInOneRunComesBackInTheNext) {
    RunDir dir;
    dir.write("question.db", five_questions);
    std::string saved;
    {
        Session s(dir);
        s.five();
        s.program.send("a");
        ASSERT_TRUE(s.on_question(3001));
        s.program.send("b\rc\r+");
        ASSERT_TRUE(s.on_question(3004));
        s.program.send("\033");
        ASSERT_TRUE(s.menu());
        s.program.send("v");
        ASSERT_TRUE(s.program.wait_for_text(12, 10, "File name: "));
        s.program.send("my.ses\r");
        ASSERT_TRUE(s.menu());
        s.program.send("\033");
        EXPECT_EQ(s.program.wait_exit(), 0);
        saved = dir.read("my.ses");
        ASSERT_EQ(saved.size(), 24u);
        EXPECT_EQ(saved.substr(0, 4), std::string("\x05\x00\x03\x00", 4));
    }
    {
        Session s(dir);
        s.program.send("l");
        ASSERT_TRUE(s.program.wait_for_text(
            10, 10, "Enter the name of the file containing the desired session"));
        s.program.send("my.ses\r");
        ASSERT_TRUE(s.program.wait_for_text(7, 36, "5 ")) << "the count comes from the file";
        s.program.send("a");
        ASSERT_TRUE(s.on_question(3004)) << s.program.screen_dump();
        EXPECT_TRUE(s.program.wait_for_text(2, 64, "#   done = 2 ")) << s.program.screen_dump();
        EXPECT_TRUE(s.program.wait_for_text(3, 64, "#  to go = 3 ")) << s.program.screen_dump();
        s.program.send("\033");
        ASSERT_TRUE(s.menu());
        s.program.send("v");
        ASSERT_TRUE(s.program.wait_for_text(12, 10, "File name: "));
        s.program.send("again.ses\r");
        ASSERT_TRUE(s.menu());
        EXPECT_EQ(dir.read("again.ses"), saved) << s.program.screen_dump();
        s.program.send("l");
        ASSERT_TRUE(s.program.wait_for_text(12, 10, "File name: "));
        s.program.send("missing.ses\r");
        EXPECT_TRUE(s.program.wait_for_text(22, 10, "Couldn't find the input file."));
    }
}

TEST(SessionE2E, AScoredTestComesBackLockedAndScoresTheSame) {
    RunDir dir;
    dir.write("question.db", five_questions);
    std::string results;
    {
        Session s(dir);
        s.five();
        s.program.send("a");
        ASSERT_TRUE(s.on_question(3001));
        s.program.send("b\rc\r\033");  // one right, one wrong, three never answered
        ASSERT_TRUE(s.menu());
        s.program.send("t");
        ASSERT_TRUE(
            s.program.wait_for_text(22, 10, "3 questions are unanswered.  Score the test anyway?"))
            << s.program.screen_dump();
        s.program.send("y");
        ASSERT_TRUE(s.program.wait_for_text(10, 10, "Pct passed = 20 ")) << s.program.screen_dump();
        results = s.program.text(6, 10, 30) + s.program.text(8, 10, 30);
        s.program.send(" v");
        ASSERT_TRUE(s.program.wait_for_text(12, 10, "File name: "));
        s.program.send("scored.ses\r");
        ASSERT_TRUE(s.menu());
        s.program.send("\033");
        EXPECT_EQ(s.program.wait_exit(), 0);
    }
    Session s(dir);
    s.program.send("l");
    ASSERT_TRUE(s.program.wait_for_text(12, 10, "File name: "));
    s.program.send("scored.ses\r");
    ASSERT_TRUE(s.menu());
    s.program.send("a");  // locked: the verdict shows, and answers are refused
    ASSERT_TRUE(s.on_question(3001));
    EXPECT_TRUE(s.program.wait_for_text(10, 4, "You are correct.")) << s.program.screen_dump();
    s.program.send("+a");
    EXPECT_TRUE(s.program.catch_text(22, 10, "Changes no longer allowed"));
    s.program.send("\033");
    ASSERT_TRUE(s.menu());
    s.program.send("t");
    ASSERT_TRUE(s.program.wait_for_text(10, 10, "Pct passed = 20 ")) << s.program.screen_dump();
    EXPECT_EQ(s.program.text(6, 10, 30) + s.program.text(8, 10, 30), results);
}
