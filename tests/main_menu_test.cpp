#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/start_up.h"
#include "exam/answering_loop.h"
#include "support/menu_screen.h"
#include "support/test_program.h"

namespace {

std::vector<TestEntry> drawn(const Program& p) {
    return {p.test.entries.begin(), p.test.entries.begin() + p.test.entry_count};
}

bool same(const std::vector<TestEntry>& a, const std::vector<TestEntry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].record != b[i].record) return false;
    }
    return true;
}

}  // namespace

TEST(MainMenu, ShowsTheSettingsAndCommandsAtStart) {
    TestProgram t("q");
    EXPECT_EQ(main_menu(t.p()), 1);
    EXPECT_EQ(t.screen(), menu_at_start);
    for (int r : {5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18})
        EXPECT_TRUE(t.bold(r, 10)) << r;
    EXPECT_FALSE(t.bold(1, 8));
    TestProgram small("q", 24);
    EXPECT_EQ(main_menu(small.p()), 1);
    std::vector<std::string> at_24_rows(menu_at_start.begin(), menu_at_start.begin() + 23);
    at_24_rows.push_back(menu_at_start.back());
    EXPECT_EQ(small.screen(), at_24_rows) << "every row fits a 24-row screen";
}

TEST(MainMenu, TogglesShowTheirValuesAtOnce) {
    TestProgram t("deq");
    EXPECT_EQ(main_menu(t.p()), 1);
    EXPECT_EQ(t.text(6, 36, 3), "ON ");
    EXPECT_EQ(t.text(8, 36, 3), "OFF");
    EXPECT_EQ(t.p().settings.display_answers, 1);
    EXPECT_EQ(t.p().console.sound_effects, 0);
    TestProgram twice("dd q");
    EXPECT_EQ(main_menu(twice.p()), 1);
    EXPECT_EQ(twice.text(6, 36, 3), "OFF");
    EXPECT_EQ(twice.p().settings.display_answers, 0);
}

TEST(MainMenu, NumberPromptReadsLikeAtolAndKeepsToTheLimits) {
    struct Case {
        std::string typed;
        int bank_size;
        int expected;
    };
    const Case cases[] = {
        {"1\r\r", 250, 60},
        {"2\r", 250, 2},
        {"200\r", 250, 200},
        {"201\r\r", 250, 60},
        {std::string(30, '9') + "\r\r", 250, 60},
        {"100000000000000000000000000010\r\r", 250, 60},
        {"-5\r\r", 250, 60},
        {"  +75\r", 250, 75},
        {"75abc\r", 250, 75},
        {"abc\r\r", 250, 60},
        {"\r", 250, 60},
        {"12" + key_text::lone_esc, 250, 60},
        {"150\r\r", 100, 60},
        {"100\r", 100, 100},
        {"1\r7\r", 250, 7},  // asked again after a rejection
    };
    for (const Case& c : cases) {
        TestProgram t("n" + c.typed + "q");
        t.load_simple_bank(c.bank_size);
        EXPECT_EQ(main_menu(t.p()), 1) << c.typed;
        EXPECT_EQ(t.p().settings.question_count, c.expected) << c.typed;
        EXPECT_EQ(t.p().test.entry_count, 0) << "no draw until the next A";
    }
}

TEST(MainMenu, RejectedNumberClearsThePromptRowAndAsksAgain) {
    for (const int rows : {25, 24}) {
        TestProgram t("n201\r", rows);
        t.load_simple_bank(250);
        EXPECT_THROW(main_menu(t.p()), InputClosed);
        EXPECT_EQ(t.row(22),
                  "║         Enter number of questions in test: " + std::string(34, ' ') + "║")
            << "the typed number is gone, the frame stays";
        EXPECT_EQ(
            t.row(rows - 1),
            "╚══════════════════════════════════════════════════════════════════════════════╝");
    }
}

TEST(MainMenu, AnswerDrawsOnlyWhenTheSettingsChanged) {
    std::srand(7);
    TestProgram t("aaan60\rasan61\ra");
    t.load_simple_bank(250);
    EXPECT_EQ(main_menu(t.p()), 0);  // the first A draws
    const auto first = drawn(t.p());
    ASSERT_EQ(first.size(), 60u);
    EXPECT_EQ(main_menu(t.p()), 0);  // the same test goes on
    EXPECT_TRUE(same(drawn(t.p()), first));
    t.p().test.entries[0].choice = 2;  // an answer, kept while nothing changes
    EXPECT_EQ(main_menu(t.p()), 0);
    EXPECT_EQ(t.p().test.entries[0].choice, 2);
    EXPECT_EQ(main_menu(t.p()), 0);  // N with the same number, then A: no new draw
    EXPECT_TRUE(same(drawn(t.p()), first));
    EXPECT_EQ(main_menu(t.p()), 0);  // S draws, and the next A keeps that test
    const auto from_s = drawn(t.p());
    EXPECT_FALSE(same(from_s, first));
    EXPECT_EQ(main_menu(t.p()), 0);  // N 61, then A: a new test of 61
    EXPECT_EQ(t.p().test.entry_count, 61);
}

TEST(MainMenu, SelectRightAfterStartIsReplacedByTheFirstAnswer) {
    std::srand(11);
    TestProgram t("sa");
    t.load_simple_bank(250);
    std::vector<TestEntry> from_s;
    EXPECT_EQ(main_menu(t.p()), 0);
    EXPECT_EQ(t.p().settings.generated_count, 60);
    // S drew once and A drew again because nothing had been recorded.
    std::srand(11);
    TestProgram u("s q");
    u.load_simple_bank(250);
    EXPECT_EQ(main_menu(u.p()), 1);
    EXPECT_FALSE(same(drawn(t.p()), drawn(u.p())));
}

TEST(MainMenu, CommandsWithoutATestSayWhy) {
    struct Case {
        std::string keys;
        const char* message;
    };
    const Case cases[] = {
        {"t q", "There is no test to score yet."},
        {"v q", "There is no test to save yet."},
        {"a q", "The working set holds only 10 questions; ask for fewer."},
        {"s q", "The working set holds only 10 questions; ask for fewer."},
    };
    for (const Case& c : cases) {
        TestProgram t(c.keys);
        t.load_simple_bank(10);
        EXPECT_EQ(main_menu(t.p()), 1) << c.keys;
        EXPECT_EQ(t.p().test.entry_count, 0);
        EXPECT_EQ(t.p().test.done_count, 0);
        // The alert's key wait took the space; the menu came back and Q left it.
        EXPECT_EQ(t.text(20, 10, 8), "Select: ");
        EXPECT_EQ(t.p().settings.generated_count, -1);
    }
    TestProgram alert("t");
    alert.load_simple_bank(10);
    EXPECT_THROW(main_menu(alert.p()), InputClosed);
    EXPECT_EQ(alert.text(22, 10, 30), "There is no test to score yet.");
}

TEST(MainMenu, AnEmptyWorkingSetSaysItHoldsNoQuestions) {
    TestProgram t("a");
    t.load_bank({"9000|A|Outside every working set?|a|b|c|d|e|f"});
    EXPECT_THROW(main_menu(t.p()), InputClosed);
    EXPECT_EQ(t.text(22, 10, 36), "The working set holds no questions. ");
}

TEST(MainMenu, QuitWithUnsavedAnswersAsksFirst) {
    const std::string question = "Your answers have not been saved.  Do you wish to quit anyway?";
    const std::string answered = "ab" + key_text::lone_esc;  // a choice, then back to the menu
    {
        TestProgram t(answered + "qxy");
        t.load_simple_bank(100);
        t.p().console.sound_effects = false;
        ASSERT_EQ(main_menu(t.p()), 0);
        run_test(t.exam());
        EXPECT_EQ(main_menu(t.p()), 1) << "Y quits";
        EXPECT_EQ(t.text(22, 10, static_cast<int>(question.size())), question);
    }
    {
        TestProgram t(answered + "qn" + key_text::lone_esc + key_text::lone_esc);
        t.load_simple_bank(100);
        t.p().console.sound_effects = false;
        ASSERT_EQ(main_menu(t.p()), 0);
        run_test(t.exam());
        EXPECT_THROW(main_menu(t.p()), InputClosed) << "N, and Esc, return to the menu";
        EXPECT_EQ(t.text(20, 10, 8), "Select: ");
    }
    {
        TestProgram t(answered + key_text::lone_esc + "Y");
        t.load_simple_bank(100);
        t.p().console.sound_effects = false;
        ASSERT_EQ(main_menu(t.p()), 0);
        run_test(t.exam());
        EXPECT_THROW(main_menu(t.p()), ProgramExit) << "Esc asks too, and Y ends the program";
    }
    {
        TestProgram t;
        const std::string keys = answered + "v" + t.dir.file("x.ses") + "\rq";
        TestProgram saved(keys);
        saved.load_simple_bank(100);
        saved.p().console.sound_effects = false;
        ASSERT_EQ(main_menu(saved.p()), 0);
        run_test(saved.exam());
        EXPECT_EQ(main_menu(saved.p()), 1) << "nothing to lose once saved";
        EXPECT_NE(saved.text(22, 10, 20), question.substr(0, 20));
    }
}

TEST(MainMenu, PeekWithNothingDoneShowsNothingAndWaitsForNoKey) {
    TestProgram t("pq");
    t.load_simple_bank(100);
    EXPECT_EQ(main_menu(t.p()), 1);
}

TEST(MainMenu, EscAtThePromptEndsTheProgramWithTheFarewell) {
    TestProgram t("\033");
    try {
        main_menu(t.p());
        FAIL() << "Esc must end the program";
    } catch (const ProgramExit& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(t.text(12, 10, 49), "Out of the clear blue of the Western Sky, it's...");
    EXPECT_EQ(t.text(14, 10, 30), "Nah, just another flying nerd.");
    EXPECT_EQ(t.text(16, 10, 27), "Good luck and happy flying!");
}

namespace {

// A scored test of six questions, 3000 to 3005, each entry in another state: right, wrong,
// judged wrong without feedback and then unlocked, closed unanswered with and without a
// choice, and open.
void six_entries(TestProgram& t, const std::vector<std::uint8_t>& statuses) {
    t.load_simple_bank(100);
    TestState& test = t.p().test;
    test.entry_count = static_cast<std::int16_t>(statuses.size());
    for (std::size_t i = 0; i < statuses.size(); ++i)
        test.entries[i] = {record_reference(static_cast<int>(i)), 2, statuses[i]};
    test.done_count = 4;
    test.to_go_count = 2;
    test.missed_count = 3;
    test.current_question = 4;
    t.p().settings.generated_count = t.p().settings.question_count;
    t.p().settings.generated_set = t.p().settings.working_set;
    t.p().console.sound_effects = false;
}

std::vector<int> numbers(const Program& p) {
    std::vector<int> result;
    for (std::int16_t i = 0; i < p.test.entry_count; ++i)
        result.push_back(p.bank.table[*record_index(p.test.entries[i].record, 100)].number);
    return result;
}

constexpr std::uint8_t C = ENTRY_COMMITTED, L = ENTRY_LOCKED, M = ENTRY_MISSED;

}  // namespace

TEST(MainMenu, RetryMakesATestOfTheJudgedMissedQuestions) {
    TestProgram t("ra");
    six_entries(t, {C | L, C | L | M, C | M, L, L | M, 0});
    EXPECT_EQ(main_menu(t.p()), 0) << "A continues the retry";
    const TestState& test = t.p().test;
    EXPECT_EQ(numbers(t.p()), (std::vector<int>{3001, 3003, 3004}))
        << "wrong or closed unanswered, and locked; in question order";
    for (std::int16_t i = 0; i < test.entry_count; ++i) {
        EXPECT_EQ(test.entries[i].choice, 0);
        EXPECT_EQ(test.entries[i].status, 0);
    }
    EXPECT_EQ(test.current_question, 0);
    EXPECT_EQ(test.done_count, 0);
    EXPECT_EQ(test.missed_count, 0);
    EXPECT_EQ(test.to_go_count, 3);
    EXPECT_EQ(t.p().settings.question_count, 60) << "the number for new draws stays";
    EXPECT_EQ(t.text(7, 10, 28), "N - Number of questions = 60");
}

TEST(MainMenu, RetryOfARetryAndADrawAfterIt) {
    TestProgram t("rrs q");
    six_entries(t, {C | L | M, L | M, C | L | M, C | L});
    t.p().test.answers_unsaved = false;
    t.term().set_key_hook([&t, reads = 0]() mutable {
        // Once the first retry is made, its three questions are answered: two of them wrongly.
        if (++reads == 2) {
            TestState& test = t.p().test;
            test.entries[0].status = C | L;
            test.entries[1].status = C | L | M;
            test.entries[2].status = L | M;
            EXPECT_EQ(numbers(t.p()), (std::vector<int>{3000, 3001, 3002}));
        }
        if (reads == 3) {
            EXPECT_EQ(numbers(t.p()), (std::vector<int>{3001, 3002}));
        }
    });
    EXPECT_EQ(main_menu(t.p()), 1);
    EXPECT_EQ(t.p().test.entry_count, 60) << "S draws from the working set again";
}

TEST(MainMenu, RetrySaysWhenThereIsNothingToRetry) {
    struct Case {
        std::vector<std::uint8_t> statuses;
        const char* message;
    };
    const Case cases[] = {
        {{}, "There is no test to retry yet."},
        {{C | L, C | L, 0}, "No question was missed."},
        {{C | M, C | M, C}, "No question was missed."},  // judged, but never shown: not told
        {{C | L, C | M, C | L | M}, "Only question 3002 was missed."},
    };
    for (const Case& c : cases) {
        TestProgram t("r");
        six_entries(t, c.statuses);
        const std::vector<int> before = numbers(t.p());
        EXPECT_THROW(main_menu(t.p()), InputClosed);
        EXPECT_EQ(t.text(22, 10, static_cast<int>(std::string(c.message).size()) + 1),
                  std::string(c.message) + " ");
        EXPECT_EQ(t.text(23, 20, 28), "Press any key to continue...");
        EXPECT_EQ(numbers(t.p()), before) << "the test stays";
    }
}

namespace {

const std::string discard_question =
    "Your answers have not been saved.  Do you wish to discard them?";

// Notes whether the alert row showed `question` before some key read.
struct Asked {
    Asked(TestProgram& t, const std::string& question) {
        t.term().set_key_hook([this, &t, question] {
            if (t.text(22, 10, static_cast<int>(question.size())) == question) seen = true;
        });
    }
    bool seen = false;
};

}  // namespace

TEST(MainMenu, CommandsThatReplaceUnsavedAnswersAskFirst) {
    struct Case {
        std::string keys;
        bool asked;
        int entries_after;  // 4: the test stayed
    };
    const Case cases[] = {
        {"sn", true, 4},     {"s" + key_text::lone_esc, true, 4},
        {"sy", true, 60},    {"rn", true, 4},
        {"ry", true, 3},     {"ln", true, 4},
        {"n5\ran", true, 4}, {"n5\ray", true, 5},
        {"a", false, 4},  // A that continues the test loses nothing
    };
    for (const Case& c : cases) {
        TestProgram t(c.keys);
        six_entries(t, {C | L | M, L | M, C | L, C | L | M});
        t.p().test.entries[2].choice = 1;
        t.p().test.answers_unsaved = true;
        const Asked asked(t, discard_question);
        try {
            main_menu(t.p());
        } catch (const InputClosed&) {
        }
        EXPECT_EQ(asked.seen, c.asked) << c.keys;
        EXPECT_EQ(t.p().test.entry_count, c.entries_after) << c.keys;
        if (c.entries_after == 4) {
            EXPECT_EQ(t.p().test.entries[2].choice, 1) << c.keys << ": the answers stay";
        }
    }
    TestProgram load("ly");
    six_entries(load, {C | L | M, L | M});
    load.p().test.answers_unsaved = true;
    EXPECT_THROW(main_menu(load.p()), InputClosed);
    EXPECT_EQ(load.text(12, 10, 11), "File name: ") << "Y goes on to the file's name";
    TestProgram saved("s q");
    six_entries(saved, {C | L | M, L | M});
    const Asked none(saved, discard_question);
    EXPECT_EQ(main_menu(saved.p()), 1);
    EXPECT_FALSE(none.seen) << "nothing unsaved: S draws at once";
    EXPECT_EQ(saved.p().test.entry_count, 60);
}

TEST(MainMenu, ScoringWithUnansweredQuestionsAsksFirst) {
    struct Case {
        std::vector<std::uint8_t> statuses;
        std::string keys;
        const char* question;  // null: scored at once
        bool scored;
    };
    const Case cases[] = {
        {{C, 0, C | M, 0}, "tn", "2 questions are unanswered.  Score the test anyway?", false},
        {{C, 0, C | M, 0}, "t" + key_text::lone_esc, "2 questions are unanswered.", false},
        {{C, 0, C | M, 0}, "ty ", "2 questions are unanswered.  Score the test anyway?", true},
        {{C, C, C | M, 0}, "ty ", "1 question is unanswered.  Score the test anyway?", true},
        {{C, C, C | M, C}, "t ", nullptr, true},
        {{C | L, L, L | M, C | L}, "t ", nullptr, true},  // scored already: nothing is open
    };
    for (const Case& c : cases) {
        TestProgram t(c.keys);
        six_entries(t, c.statuses);
        const Asked asked(t, c.question != nullptr ? c.question : "questions are unanswered");
        try {
            main_menu(t.p());
        } catch (const InputClosed&) {
        }
        EXPECT_EQ(asked.seen, c.question != nullptr) << c.keys;
        EXPECT_EQ(t.p().test.entries[1].status & ENTRY_LOCKED, c.scored ? ENTRY_LOCKED : 0)
            << c.keys;
    }
}
