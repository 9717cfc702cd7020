#include "exam/scoring.h"

#include <gtest/gtest.h>

#include "support/test_program.h"

namespace {

// A test of `count` entries: `wrong` committed and judged wrong, `right` committed and right,
// and the rest never committed, `chosen` of those with a pending choice.
void set_up(TestProgram& t, int count, int right, int wrong, int chosen = 0) {
    t.load_simple_bank(count);
    TestState& test = t.p().test;
    test.entry_count = static_cast<std::int16_t>(count);
    for (int i = 0; i < count; ++i) {
        std::uint8_t status = 0;
        std::uint8_t choice = 0;
        if (i < right) {
            status = ENTRY_COMMITTED;
            choice = 1;
        } else if (i < right + wrong) {
            status = ENTRY_COMMITTED | ENTRY_MISSED;
            choice = 2;
        } else if (i < right + wrong + chosen) {
            choice = 3;
        }
        test.entries[i] = {record_reference(i), choice, status};
    }
    test.done_count = static_cast<std::int16_t>(right + wrong);
    test.missed_count = static_cast<std::int16_t>(wrong);
    test.to_go_count = static_cast<std::int16_t>(count - right - wrong);
    test.current_question = 5;
}

}  // namespace

TEST(ScoreTest, PassesAtSeventyPercent) {
    TestProgram t(" ");
    set_up(t, 60, 42, 18);
    score_test(t.exam());
    EXPECT_EQ(t.p().test.percent_passed, 70);
    EXPECT_EQ(t.text(2, 10, 18), "Final test results");
    EXPECT_EQ(t.text(6, 10, 17), "# missed   = 18  ");
    EXPECT_EQ(t.text(8, 10, 17), "#   done   = 60  ");
    EXPECT_EQ(t.text(10, 10, 17), "Pct passed = 70  ");
    EXPECT_EQ(t.text(16, 10, 24), "A passing grade is 70%  ");
    EXPECT_EQ(t.text(18, 10, 31), "Congratulations.  You made it! ");
    EXPECT_EQ(t.text(19, 10, 10), std::string(10, ' '));
}

TEST(ScoreTest, FailsBelowItWithTheThreeLineVerdict) {
    TestProgram t(" ");
    set_up(t, 60, 41, 19);
    score_test(t.exam());
    EXPECT_EQ(t.p().test.percent_passed, 68);
    EXPECT_EQ(t.text(18, 10, 40), "Back to school with you.  And remember, ");
    EXPECT_EQ(t.text(19, 10, 36), "Nome wasn't built in a day.  Better ");
    EXPECT_EQ(t.text(20, 10, 16), "luck next time. ");
}

TEST(ScoreTest, CountsUnansweredAsMissedAndLocksEverything) {
    TestProgram t(" ");
    set_up(t, 60, 35, 5, 4);
    score_test(t.exam());
    const TestState& test = t.p().test;
    EXPECT_EQ(test.missed_count, 25);
    EXPECT_EQ(test.done_count, 60);
    EXPECT_EQ(test.to_go_count, 0);
    EXPECT_EQ(test.percent_passed, 58);
    EXPECT_EQ(test.current_question, 0);
    int missed_flags = 0;
    for (int i = 0; i < 60; ++i) {
        EXPECT_NE(test.entries[i].status & ENTRY_LOCKED, 0);
        if (test.entries[i].status & ENTRY_MISSED) ++missed_flags;
    }
    EXPECT_EQ(missed_flags, 5 + 16) << "the 4 with a pending choice are counted but not flagged";
    EXPECT_EQ(test.entries[40].status, ENTRY_LOCKED);
    EXPECT_EQ(test.entries[50].status, ENTRY_LOCKED | ENTRY_MISSED);
    EXPECT_EQ(t.p().settings.display_answers, 1);
    EXPECT_STREQ(t.p().settings.display_answers_text, "ON ");
}

TEST(ScoreTest, NothingAnsweredScoresZeroAndScoringTwiceChangesNothing) {
    TestProgram t("  ");
    set_up(t, 10, 0, 0);
    score_test(t.exam());
    EXPECT_EQ(t.p().test.missed_count, 10);
    EXPECT_EQ(t.p().test.percent_passed, 0);
    const TestState before = t.p().test;
    score_test(t.exam());
    EXPECT_EQ(t.p().test.missed_count, before.missed_count);
    EXPECT_EQ(t.p().test.done_count, before.done_count);
    EXPECT_EQ(t.p().test.percent_passed, before.percent_passed);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(t.p().test.entries[i].status, before.entries[i].status);
}

TEST(PeekScore, ShowsTheRunningScoreTruncated) {
    TestProgram t(" ");
    set_up(t, 60, 5, 2);
    peek_score(t.exam());
    EXPECT_EQ(t.text(21, 10, 46), "# misses = 2, # answered = 7, % correct = 71  ");
    EXPECT_EQ(t.p().test.entries[10].status, 0) << "peeking changes nothing";
    EXPECT_EQ(t.p().test.current_question, 5);
}

TEST(PercentCorrect, UsesSixteenBitTruncation) {
    EXPECT_EQ(percent_correct(60, 18), 70);
    EXPECT_EQ(percent_correct(60, 19), 68);
    EXPECT_EQ(percent_correct(7, 2), 71);
    EXPECT_EQ(percent_correct(200, 0), 100);
    EXPECT_EQ(percent_correct(200, 200), 0);
    // Past what a test of 200 can reach: 330 x 100 wraps to -32536 in 16 bits, and the division
    // truncates toward zero. Wider arithmetic would give 100.
    EXPECT_EQ(percent_correct(330, 0), -98);
}
