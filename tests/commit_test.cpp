#include "exam/commit.h"

#include <gtest/gtest.h>

#include "support/test_program.h"

namespace {

struct Transition {
    std::uint8_t from;
    bool right;
    bool display;
    std::uint8_t to;
    int done, to_go, missed;  // changes
};

}  // namespace

TEST(CommitAnswer, FollowsTheTransitionTable) {
    constexpr std::uint8_t C = ENTRY_COMMITTED, L = ENTRY_LOCKED, M = ENTRY_MISSED;
    const Transition table[] = {
        {0, true, false, C, 1, -1, 0},        {0, false, false, C | M, 1, -1, 1},
        {0, true, true, C | L, 1, -1, 0},     {0, false, true, C | L | M, 1, -1, 1},
        {C, true, false, C, 0, 0, 0},         {C, false, false, C | M, 0, 0, 1},
        {C | M, true, false, C, 0, 0, -1},    {C | M, false, false, C | M, 0, 0, 0},
        {C, true, true, C | L, 0, 0, 0},      {C, false, true, C | L | M, 0, 0, 1},
        {C | M, true, true, C | L, 0, 0, -1}, {C | M, false, true, C | L | M, 0, 0, 0},
    };
    for (const Transition& row : table) {
        TestProgram t(" ");     // the key for the wrong answer's verdict page
        t.load_simple_bank(3);  // question 0's answer is A
        TestState& test = t.p().test;
        test.entry_count = 3;
        test.entries[0] = {record_reference(0), static_cast<std::uint8_t>(row.right ? 1 : 2),
                           row.from};
        test.done_count = 1;
        test.to_go_count = 2;
        test.missed_count = 1;
        t.p().settings.display_answers = row.display ? 1 : 0;
        commit_answer(t.exam(), 1);
        const std::string what = std::to_string(row.from) + (row.right ? " right" : " wrong") +
                                 (row.display ? " shown" : "");
        EXPECT_EQ(test.entries[0].status, row.to) << what;
        EXPECT_EQ(test.done_count, 1 + row.done) << what;
        EXPECT_EQ(test.to_go_count, 2 + row.to_go) << what;
        EXPECT_EQ(test.missed_count, 1 + row.missed) << what;
        EXPECT_EQ(test.done_count + test.to_go_count, 3);
    }
}

TEST(CommitAnswer, AnyAnswerIsRightWhenTheQuestionAcceptsAny) {
    for (std::uint8_t choice = 0; choice <= 3; ++choice) {
        TestProgram t;
        t.load_bank({"3001|X|q|a|b|c|d|e|f"});
        t.p().test.entry_count = 1;
        t.p().test.entries[0] = {record_reference(0), choice, 0};
        t.p().settings.display_answers = 1;
        commit_answer(t.exam(), ANSWER_ANY);
        EXPECT_EQ(t.p().test.missed_count, 0);
        EXPECT_EQ(t.p().test.entries[0].status, ENTRY_COMMITTED | ENTRY_LOCKED);
        EXPECT_EQ(t.text(23, 10, 8), "Correct!");
    }
}

TEST(CommitAnswer, WrongAnswerWithFeedbackShowsTheVerdictPageAndWaits) {
    TestProgram t("k");
    t.load_bank({"3001|A|Which one?|alpha|bravo|charlie|Because.|About B.|About C."});
    t.p().test.entry_count = 1;
    t.p().test.entries[0] = {record_reference(0), 2, 0};
    t.p().settings.display_answers = 1;
    commit_answer(t.exam(), 1);
    EXPECT_EQ(t.text(10, 4, 24), "The correct answer is: A");
    EXPECT_EQ(t.text(13, 4, 8), "About B.");
    EXPECT_EQ(t.text(23, 2, 70),
              std::string(18, ' ') + "Press any key to continue..." + std::string(24, ' '))
        << "the prompt took the cue's row";
    EXPECT_THROW(t.term().read_key(), InputClosed) << "the key wait took the key";
}

TEST(Cues, PlayTheirTunesOrWaitTheirLengths) {
    struct Case {
        bool sound;
        void (*cue)(Console&);
        const char* message;
        std::vector<std::string> events;
        long ms;
    };
    const Case cases[] = {
        {true,
         cue_correct,
         "Correct!",
         {"tone 200", "wait 400", "tone 250", "wait 400", "tone 350", "wait 400", "tone 530",
          "wait 800", "silence"},
         2000},
        {false, cue_correct, "Correct!", {"wait 1600"}, 1600},
        {true,
         cue_wrong,
         "No, I don't think so.",
         {"tone 500", "wait 400", "tone 300", "wait 400", "tone 475", "wait 400", "tone 275",
          "wait 400", "tone 450", "wait 400", "tone 250", "wait 400", "silence"},
         2400},
        {false, cue_wrong, "No, I don't think so.", {"wait 2400"}, 2400},
    };
    for (const Case& c : cases) {
        TestProgram t;
        t.p().console.sound_effects = c.sound ? 1 : 0;
        c.cue(t.con());
        EXPECT_EQ(t.text(23, 10, static_cast<int>(std::string(c.message).size())), c.message);
        EXPECT_EQ(t.speaker().events, c.events);
        EXPECT_EQ(t.speaker().waited_ms, c.ms);
        EXPECT_EQ(t.speaker().cues.size(), 1u) << "the cue goes to the speaker whole";
    }
}
