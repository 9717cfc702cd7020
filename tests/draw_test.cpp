#include "exam/draw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "support/test_program.h"

namespace {

std::vector<int> drawn_numbers(const Program& p) {
    std::vector<int> numbers;
    for (int i = 0; i < p.test.entry_count; ++i) {
        numbers.push_back(
            p.bank.table[*record_index(p.test.entries[i].record, p.bank.question_total)].number);
    }
    return numbers;
}

std::vector<std::string> bank_with(const std::vector<int>& numbers) {
    std::vector<std::string> lines;
    for (int n : numbers)
        lines.push_back(std::to_string(n) + "|A|q|a|b|c|d|e|f");
    return lines;
}

}  // namespace

TEST(Draw, TakesDistinctQuestionsOfTheWorkingSetInAscendingOrder) {
    std::srand(3);
    TestProgram t;
    t.load_bank(bank_with({3000, 3001, 3500, 3998, 3999, 4000, 4001, 8000}));
    t.p().settings.question_count = 5;
    t.p().test.current_question = 3;
    t.p().test.done_count = 9;
    ASSERT_TRUE(draw_question_set(t.exam()));
    EXPECT_EQ(drawn_numbers(t.p()), (std::vector<int>{3000, 3001, 3500, 3998, 3999}))
        << "every candidate once; 4000 and above never";
    const TestState& test = t.p().test;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(test.entries[i].choice, 0);
        EXPECT_EQ(test.entries[i].status, 0);
    }
    EXPECT_EQ(test.current_question, 0);
    EXPECT_EQ(test.done_count, 0);
    EXPECT_EQ(test.missed_count, 0);
    EXPECT_EQ(test.to_go_count, 5);
    EXPECT_EQ(t.p().candidates.count, 0);
}

TEST(Draw, RandomSetsAreSortedDistinctAndVary) {
    TestProgram t;
    t.load_simple_bank(300);
    t.p().settings.question_count = 60;
    std::set<std::vector<int>> sets;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        ASSERT_TRUE(draw_question_set(t.exam()));
        const auto numbers = drawn_numbers(t.p());
        ASSERT_EQ(numbers.size(), 60u);
        for (std::size_t i = 1; i < numbers.size(); ++i)
            ASSERT_LT(numbers[i - 1], numbers[i]);
        sets.insert(numbers);
    }
    EXPECT_EQ(sets.size(), 20u) << "each draw starts from the full pool";
}

TEST(Draw, RefusesWhenTheWorkingSetHoldsTooFewAndLeavesTheTestAlone) {
    TestProgram t;
    t.load_bank(bank_with({4000, 4001, 4002}));
    t.p().settings.question_count = 2;
    t.p().test.entry_count = 7;
    EXPECT_FALSE(draw_question_set(t.exam()));
    EXPECT_EQ(t.p().candidates.count, 0) << "every number lies above the last range";
    EXPECT_EQ(t.p().test.entry_count, 7);

    TestProgram u;
    u.load_simple_bank(10);
    EXPECT_FALSE(draw_question_set(u.exam())) << "60 asked of 10";
    EXPECT_EQ(u.p().candidates.count, 10);
}

TEST(CollectCandidates, WalksTheRangesAndTheTableTogether) {
    static constexpr QuestionRange gaps[] = {{3002, 3003}, {3005, 3006}, {0, 0}};
    TestProgram t;
    t.load_bank(bank_with({3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007}));
    collect_candidates(t.exam(), gaps);
    ASSERT_EQ(t.p().candidates.count, 4);
    const std::vector<std::int16_t> got(t.p().candidates.indices.begin(),
                                        t.p().candidates.indices.begin() + 4);
    EXPECT_EQ(got, (std::vector<std::int16_t>{2, 3, 5, 6}));
}
