#include "exam/answering_loop.h"

#include <gtest/gtest.h>

#include "support/test_program.h"

namespace {

// A test of five questions, 3000 to 3004, whose answers are A, B, C, A, B.
struct LoopRun {
    explicit LoopRun(const std::string& keys, bool display = false) : t(keys) {
        t.load_simple_bank(5);
        TestState& test = t.p().test;
        test.entry_count = 5;
        for (int i = 0; i < 5; ++i)
            test.entries[i] = {record_reference(i), 0, 0};
        test.to_go_count = 5;
        t.p().settings.question_count = 5;
        t.p().settings.display_answers = display ? 1 : 0;
        t.p().console.sound_effects = 0;
    }
    void run() { run_test(t.exam()); }
    TestState& test() { return t.p().test; }
    TestProgram t;
};

}  // namespace

TEST(RunTest, NavigationKeysMoveAndWrapAround) {
    struct Case {
        std::string keys;
        int current;
    };
    const Case cases[] = {
        {"", 0},
        {"-", 4},
        {"+++++", 0},
        {"\t\r+" + key_text::down, 4},
        {key_text::up + key_text::shift_tab, 3},
        {std::string("\0+\0+\0-", 6), 1},  // Ctrl-Space (a NUL) leaves the next key alone
        {key_text::f1 + key_text::home + key_text::page_up + "\033[2~\033[3~" + "xyz", 0},
    };
    for (const Case& c : cases) {
        LoopRun run(c.keys + "\033");
        run.run();
        EXPECT_EQ(run.test().current_question, c.current) << c.keys;
        EXPECT_EQ(run.test().done_count, 0);
    }
}

TEST(RunTest, ChoosingTwiceCommitsTheLastChoiceOnce) {
    LoopRun run("bc\r\033");
    run.run();
    EXPECT_EQ(run.test().entries[0].choice, 3);
    EXPECT_EQ(run.test().entries[0].status, ENTRY_COMMITTED | ENTRY_MISSED);
    EXPECT_EQ(run.test().done_count, 1);
    EXPECT_EQ(run.test().to_go_count, 4);
    EXPECT_EQ(run.test().missed_count, 1);
    EXPECT_EQ(run.test().current_question, 1);
}

TEST(RunTest, UpperCaseAndDigitsChooseLikeLetters) {
    LoopRun run("A\r2\rC\r!\r3\033");
    run.run();
    const auto& e = run.test().entries;
    EXPECT_EQ(e[0].choice, 1);
    EXPECT_EQ(e[1].choice, 2);
    EXPECT_EQ(e[2].choice, 3);
    EXPECT_EQ(e[3].choice, 1) << "! chooses the correct answer";
    EXPECT_EQ(e[4].choice, 3);
    EXPECT_EQ(run.test().entries[4].status, ENTRY_COMMITTED | ENTRY_MISSED)
        << "Esc commits a pending choice";
    EXPECT_EQ(run.test().missed_count, 1);
    EXPECT_EQ(run.test().done_count, 5);
}

TEST(RunTest, ALockedQuestionRefusesChangesWithTheAlert) {
    LoopRun run("a\r-b", true);
    run.test().entries[0] = {record_reference(0), 0, 0};
    EXPECT_THROW(run.run(), InputClosed);
    EXPECT_EQ(run.test().entries[0].choice, 1);
    // The alert's pause (sound is off), after the cue of the first commit; the new page that
    // follows takes the message away again.
    EXPECT_EQ(run.t.speaker().events, (std::vector<std::string>{"wait 1600", "wait 1000"}));
    EXPECT_EQ(run.t.text(4, 1, 5), ">> A.");
}

TEST(RunTest, GoesToTheFirstOpenQuestion) {
    LoopRun run("a\rb\r++g\033");
    run.run();
    EXPECT_EQ(run.test().current_question, 2);
    LoopRun none("g\033");
    none.test().to_go_count = 0;
    none.test().current_question = 3;
    none.run();
    EXPECT_EQ(none.test().current_question, 3) << "nothing open: it stays";
    LoopRun scored("g\033");
    for (int i = 0; i < 5; ++i)
        scored.test().entries[i].status = ENTRY_LOCKED;
    scored.test().current_question = 2;
    scored.run();
    EXPECT_EQ(scored.test().current_question, 2) << "counted open but no entry is: it stays";
}

TEST(RunTest, CommitsAPendingChoiceBeforeJumping) {
    LoopRun run("++++b g\033");
    run.run();
    EXPECT_EQ(run.test().entries[4].status, ENTRY_COMMITTED);
    EXPECT_EQ(run.test().current_question, 0);
}

TEST(RunTest, GoesToTheNextMissedQuestionWithFeedbackOn) {
    struct Case {
        std::vector<int> missed;  // entries carrying the missed flag
        int from;
        bool display;
        int to;
    };
    const Case cases[] = {
        {{1, 3}, 1, true, 3}, {{1, 3}, 3, true, 1},
        {{2}, 2, true, 2},    {{1, 3}, 0, false, 0},  // feedback off: only a redraw
        {{}, 4, true, 0},  // counted missed, none flagged: on to the next, wrapping
    };
    for (const Case& c : cases) {
        LoopRun run("m\033", c.display);
        for (int i : c.missed)
            run.test().entries[i].status = ENTRY_COMMITTED | ENTRY_LOCKED | ENTRY_MISSED;
        run.test().missed_count = c.missed.empty() ? 2 : static_cast<std::int16_t>(c.missed.size());
        run.test().current_question = static_cast<std::int16_t>(c.from);
        run.run();
        EXPECT_EQ(run.test().current_question, c.to) << c.from;
    }
    LoopRun zero("m\033", true);
    zero.test().current_question = 2;
    zero.run();
    EXPECT_EQ(zero.test().current_question, 2) << "nothing missed: it stays";
}

TEST(RunTest, HelpKeepsAPendingChoice) {
    LoopRun run("bhxxxx\r\033");
    run.run();
    EXPECT_EQ(run.test().entries[0].choice, 2);
    EXPECT_EQ(run.test().done_count, 1);
    LoopRun shown("bhxxxx");
    EXPECT_THROW(shown.run(), InputClosed);
    EXPECT_EQ(shown.t.text(6, 1, 5), ">> B.") << "the page shows the marked choice again";
}

TEST(RunTest, StatusBoxShowsTheMissedRowOnlyWithFeedback) {
    LoopRun off("");
    EXPECT_THROW(off.run(), InputClosed);
    EXPECT_EQ(off.t.text(1, 64, 13), std::string(13, ' '));
    EXPECT_EQ(off.t.text(2, 64, 13), "#   done = 0 ");
    EXPECT_EQ(off.t.text(3, 64, 13), "#  to go = 5 ");
    EXPECT_EQ(off.t.ch(0, 62), U'╦');
    LoopRun on("", true);
    EXPECT_THROW(on.run(), InputClosed);
    EXPECT_EQ(on.t.text(1, 64, 13), "# missed = 0 ");
    EXPECT_EQ(on.t.text(2, 1, 15), "3000. Question ");
}

TEST(RunTest, FeedbackPlaysTheCueBeforeMovingOn) {
    LoopRun run("b\r \033", true);  // question 0's answer is A: wrong, verdict page, key
    run.run();
    EXPECT_EQ(run.test().entries[0].status, ENTRY_COMMITTED | ENTRY_LOCKED | ENTRY_MISSED);
    EXPECT_EQ(run.test().missed_count, 1);
    EXPECT_EQ(run.test().current_question, 1);
    EXPECT_EQ(run.t.speaker().events, std::vector<std::string>{"wait 2400"});
}
