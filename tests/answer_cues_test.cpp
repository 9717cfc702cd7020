// The checker's answer-cue warnings: silent on honest banks, heard on banks whose keys can be
// told without knowing the answer, and the figures of --stats.
#include "check/answer_cues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "check/answer_wording.h"
#include "check/bank_check.h"
#include "support/test_program.h"

namespace {

struct Question {
    int number;
    int key;  // 0, 1, 2 for A, B, C
    std::string answers[3];
};

// Generates banks from a seed the same way with every standard library.
class BankMaker {
public:
    explicit BankMaker(std::uint32_t seed) : rng_(seed) {}
    int pick(int count) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(count)); }

    // An answer of a length at random (its word within the line), or, for a numeric question, a
    // number of feet.
    std::string answer(bool numeric) {
        if (numeric) return std::to_string(100 + pick(9900)) + " feet";
        return "Answer " + std::string(static_cast<std::size_t>(pick(41)), 'x');
    }
    // Three different answers, one in five times numeric.
    Question question(int number, int key) {
        const bool numeric = pick(5) == 0;
        Question q{number, key, {answer(numeric), answer(numeric), answer(numeric)}};
        const auto& a = q.answers;
        return a[0] != a[1] && a[1] != a[2] && a[0] != a[2] ? q : question(number, key);
    }
    // `count` different numbers from the first `blocks` hundreds-blocks, in order.
    std::vector<int> numbers(int count, int blocks) {
        std::vector<int> chosen;
        const int slots = 100 * blocks;
        for (int n = 0; n < slots; ++n) {
            if (pick(slots - n) < count - static_cast<int>(chosen.size()))
                chosen.push_back(3000 + n);
        }
        return chosen;
    }
    // Each letter a third of `count` times, in an order at random.
    std::vector<int> balanced_keys(int count) { return shuffled_keys(count / 3, count / 3, count); }
    std::vector<int> shuffled_keys(int a, int b, int count) {
        std::vector<int> keys(static_cast<std::size_t>(count), 2);
        std::fill_n(keys.begin(), a + b, 1);
        std::fill_n(keys.begin(), a, 0);
        for (std::size_t i = keys.size(); i > 1; --i)
            std::swap(keys[i - 1], keys[static_cast<std::size_t>(pick(static_cast<int>(i)))]);
        return keys;
    }

private:
    std::mt19937 rng_;
};

std::string bank_text(const std::vector<Question>& questions) {
    std::string text = "# a generated bank\n";
    for (const Question& q : questions) {
        text += std::to_string(q.number) + "|" + static_cast<char>('A' + q.key) + "|Question " +
                std::to_string(q.number) + "?|" + q.answers[0] + "|" + q.answers[1] + "|" +
                q.answers[2] + "|Because.|Not this.|Nor this.\n";
    }
    return text;
}

// The bank-wide warnings of a bank, as the checker reports them.
std::vector<std::string> cue_findings(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    std::vector<std::string> found;
    check_bank(file, bytes.size(), [&found](const Finding& f) {
        if (f.line == 0) found.push_back(f.text);
    });
    std::fclose(file);
    return found;
}

std::vector<Question> honest_bank(BankMaker& make, const std::vector<int>& numbers) {
    std::vector<Question> bank;
    for (const int number : numbers)
        bank.push_back(make.question(number, make.pick(3)));
    return bank;
}

std::vector<Question> keyed_bank(BankMaker& make, const std::vector<int>& numbers,
                                 const std::vector<int>& keys) {
    std::vector<Question> bank;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        bank.push_back(make.question(numbers[i], keys[i]));
    return bank;
}

std::vector<int> consecutive(int first, int count, int step = 1) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(first + step * i);
    return numbers;
}

std::string run_checker_output(const std::string& arguments) {
    std::FILE* pipe = popen((std::string(SKELVANE_CHECK_BINARY) + " " + arguments).c_str(), "r");
    std::string out;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        out.append(chunk, n);
    pclose(pipe);
    return out;
}

}  // namespace

TEST(AnswerCues, HonestRandomBanksGiveNoWarning) {
    BankMaker make(2026);
    for (int bank = 0; bank < 200; ++bank) {
        const int count = 60 + make.pick(841);
        const int blocks = (count + 99) / 100 + make.pick(11 - (count + 99) / 100);
        const std::string text = bank_text(honest_bank(make, make.numbers(count, blocks)));
        EXPECT_EQ(cue_findings(text), std::vector<std::string>{})
            << "bank " << bank << ": " << count << " questions in " << blocks << " blocks";
    }
}

// Each cue on its own, in a bank otherwise honest: the warnings start as listed, in this order.
TEST(AnswerCues, BanksWithACueWarn) {
    struct Case {
        const char* what;
        std::vector<Question> bank;
        std::vector<std::string> warnings;
    };
    BankMaker make(19);
    const auto cycle = [](int count, int step) {
        std::vector<int> keys;
        for (int i = 0; i < count; ++i)
            keys.push_back(step * i % 3);
        return keys;
    };
    std::vector<Question> longest = honest_bank(make, make.numbers(300, 3));
    for (Question& q : longest)
        q.answers[q.key] = "The longest answer of the three" + std::string(60, 'x');
    std::vector<Question> shortest = honest_bank(make, consecutive(3000, 90));
    for (Question& q : shortest)
        q.answers[q.key] = "x";
    // Keys made shorter than the longest answer, every time, to hide the cue above.
    std::vector<Question> never_longest;
    for (const int number : consecutive(3000, 90)) {
        const int key = make.pick(3);
        never_longest.push_back({number, key, {"a longer wrong answer", "short", "wrong"}});
        never_longest.back().answers[key] = "the key";
        if (key == 0) never_longest.back().answers[1] = "a longer wrong answer";
    }
    std::vector<Question> middle;
    for (const int number : consecutive(3000, 90)) {
        const int key = make.pick(3);
        middle.push_back({number, key, {"500 feet", "700 feet", "600 feet"}});
        std::swap(middle.back().answers[key], middle.back().answers[2]);
    }
    std::vector<int> blockwise = make.balanced_keys(100);
    const std::vector<int> one_block = make.shuffled_keys(60, 20, 100);
    blockwise.insert(blockwise.end(), one_block.begin(), one_block.end());
    const std::vector<int> last_block = make.balanced_keys(100);
    blockwise.insert(blockwise.end(), last_block.begin(), last_block.end());
    std::vector<int> gapped;  // each a step of 1, 2 or 3 from the one before
    for (int number = 3000; number < 3200; number += 1 + make.pick(3))
        gapped.push_back(number);
    std::vector<int> by_number;
    for (const int number : gapped)
        by_number.push_back((number + 1) % 3);
    // One block's deal of letters used again for another, but for a few questions.
    std::vector<int> dealt_twice = make.balanced_keys(90);
    std::vector<int> again = dealt_twice;
    for (std::size_t i = 0; i < 12; ++i)
        again[7 * i] = (again[7 * i] + 1) % 3;
    dealt_twice.insert(dealt_twice.end(), again.begin(), again.end());
    std::vector<int> two_blocks = consecutive(3000, 90);
    const std::vector<int> second = consecutive(3400, 90);
    two_blocks.insert(two_blocks.end(), second.begin(), second.end());

    const Case cases[] = {
        {"A, B, C in turn",
         keyed_bank(make, consecutive(3000, 60), cycle(60, 1)),
         {"the correct letters follow a cycle: 100% of keys are the letter after the one before "
          "(chance 33%)",
          "the question number modulo 3 gives the correct letter in 100% of questions (0 A, 1 B, "
          "2 C; chance 33%)"}},
        {"A, C, B in turn",
         keyed_bank(make, consecutive(3000, 60), cycle(60, 2)),
         {"the correct letters follow a cycle backwards: 100% of keys are the letter before the "
          "previous key (chance 33%)",
          "the question number modulo 3 gives the correct letter in 100% of questions (0 A, 1 C, "
          "2 B; chance 33%)"}},
        {"in turn, numbered every third",
         keyed_bank(make, consecutive(3000, 30, 3), cycle(30, 1)),
         {"the correct letters follow a cycle: 100% of keys"}},
        {"the number modulo 3, numbered at random",
         keyed_bank(make, gapped, by_number),
         {"the question number modulo 3 gives the correct letter in 100% of questions (0 B, 1 C, "
          "2 A",
          "in questions 3000-3099, the question number modulo 3 gives the correct letter in 100%",
          "in questions 3100-3199, the question number modulo 3 gives the correct letter in 100%"}},
        {"the longest answer",
         longest,
         {"the correct answer is strictly the longest in 100% of questions (chance 33%)",
          "in questions 3000-3099, the correct answer is strictly the longest in 100%",
          "in questions 3100-3199, the correct answer is strictly the longest in 100%",
          "in questions 3200-3299, the correct answer is strictly the longest in 100%"}},
        {"the shortest answer",
         shortest,
         {"the correct answer is strictly the longest in only 0% of questions",
          "the correct answer is strictly the shortest in 100% of questions"}},
        {"never the longest answer",
         never_longest,
         {"the correct answer is strictly the longest in only 0% of questions"}},
        {"the middle number",
         middle,
         {"the correct answer is the middle number in 90 of 90 questions with three numeric "
          "answers (chance 33%)"}},
        {"too many A",
         keyed_bank(make, consecutive(3000, 90), make.shuffled_keys(54, 18, 90)),
         {"the correct letters are unbalanced: A 60%, B 20%, C 20% (chance 33% each)"}},
        {"two blocks keyed alike",
         keyed_bank(make, two_blocks, dealt_twice),
         {"questions 3000-3099 and 3400-3499 share a sequence of keys: the same letter in 78 of "
          "90 places, question for question (chance 33%)"}},
        {"too many A in one block",
         keyed_bank(make, consecutive(3000, 300), blockwise),
         {"in questions 3100-3199, the correct letters are unbalanced: A 60%, B 20%, C 20%"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = cue_findings(bank_text(c.bank));
        EXPECT_EQ(found.size(), c.warnings.size()) << c.what;
        for (std::size_t i = 0; i < std::min(found.size(), c.warnings.size()); ++i)
            EXPECT_EQ(found[i].substr(0, c.warnings[i].size()), c.warnings[i]) << c.what;
    }
}

TEST(AnswerCues, ReadsTheNumberAnAnswerStartsWith) {
    struct Case {
        const char* answers[3];
        int key;
        bool numeric;
        bool middle;
    };
    const Case cases[] = {
        {{"1,000 ft", "500 ft", "1,500 ft"}, 0, true, true},
        {{"-9 degrees C", "7 degrees C", "-1 degree C"}, 2, true, true},
        {{"$100", " $50", "+75 dollars"}, 1, true, false},
        {{"2.5 G", "2.25 G", "3 G"}, 0, true, true},
        {{"1 hour 30 minutes", "1 hour 15 minutes", "2 hours"}, 2, false, false},
        {{"Class B", "5", "6"}, 1, false, false},
    };
    for (const Case& c : cases) {
        QuestionFields fields{3001, static_cast<std::uint8_t>(c.key + 1), {"q"}, {1}, ""};
        for (int a = 0; a < 3; ++a) {
            fields.texts[1 + a] = c.answers[a];
            fields.lengths[1 + a] = std::char_traits<char>::length(c.answers[a]);
        }
        KeyFacts facts{};
        ASSERT_TRUE(key_facts(fields, facts));
        EXPECT_EQ(facts.numeric, c.numeric) << c.answers[0];
        EXPECT_EQ(facts.key_is_middle, c.middle) << c.answers[0];
    }
    const QuestionFields any{3001, 0, {"q", "a", "b", "c"}, {1, 1, 1, 1}, ""};
    KeyFacts facts{};
    EXPECT_FALSE(key_facts(any, facts));
}

TEST(AnswerCues, BinomialTailIsExact) {
    EXPECT_NEAR(binomial_upper_tail(8, 10, 0.5), 56.0 / 1024, 1e-12);
    EXPECT_NEAR(binomial_upper_tail(1, 3, 1.0 / 3), 19.0 / 27, 1e-12);
    EXPECT_NEAR(binomial_upper_tail(900, 900, 0.5), std::pow(0.5, 900), 1e-280);
    EXPECT_EQ(binomial_upper_tail(0, 5, 0.2), 1.0);
    EXPECT_EQ(binomial_upper_tail(6, 5, 0.2), 0.0);
}

TEST(AnswerCues, BankWideWarningsNameTheFileWithoutALine) {
    ScratchDir dir;
    BankMaker make(3);
    std::vector<int> keys;
    for (int i = 0; i < 60; ++i)
        keys.push_back(i % 3);
    dir.write("cyclic.db", bank_text(keyed_bank(make, consecutive(3000, 60), keys)));
    const std::string file = dir.file("cyclic.db");
    const std::string first = file + ": warning: the correct letters follow a cycle: 100% of keys";
    EXPECT_EQ(run_checker_output(file).substr(0, first.size()), first);
    EXPECT_EQ(run_checker_output("-q " + file), "60 questions, 0 errors, 2 warnings\n");
}

TEST(AnswerCues, StatsShowTheFiguresOfEachBlockWithin80Columns) {
    ScratchDir dir;
    dir.write("small.db",
              "3001|A|q1|10 feet|20 feet|30 feet|c|d|e\n"
              "3002|B|q2|-5 C|-1 C|7 C|c|d|e\n"
              "3003|C|q3|a|bb|cccc|c|d|e\n"
              "3101|C|q4|$100|$300|$200|c|d|e\n"
              "3102|A|q5|long one|short|tiny|c|d|e\n"
              "3105|A|q6|x|y|z|c|d|e\n");
    const std::string out = run_checker_output("--stats " + dir.file("small.db"));
    const std::string expected =
        "6 questions, 0 errors, 0 warnings\n"
        "\n"
        "block    n    A    B    C  next  back  mod 3  long  short  middle   key/wrong\n"
        "3000     3    1    1    1  100%    0%   100%   33%     0%     1/2     5.0/4.0\n"
        "3100     3    2    0    1   50%    0%   100%   33%     0%     1/1     4.3/3.2\n"
        "all      6    3    1    2   60%    0%    50%   33%     0%     2/3     4.7/3.6\n";
    EXPECT_EQ(out.substr(0, expected.size()), expected);
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos;
         start = end + 1)
        EXPECT_LE(end - start, 80u) << out.substr(start, end - start);
}

TEST(AnswerCues, AbsoluteWordsAndNumbersAreWholeWords) {
    struct Case {
        const char* text;
        bool absolute;
        bool number;
    };
    const Case cases[] = {
        {"Never below 500 feet", true, false},
        {"NO, not at night", true, false},
        {"a no-flap landing", true, false},
        {"Only.", true, false},
        {"Nowhere, anyway, knowledge, finally, balls", false, false},
        {"1,250 feet", false, true},
        {" -3 degrees C", false, true},
        {"$100", false, true},
        {"2 hours 10 minutes", false, true},
        {"270 degrees true at 14 knots", false, true},
        {"500 feet below, 1,000 feet above, 2,000 feet horizontally", false, true},
        {"3 takeoffs and 3 landings in the same category", false, false},
        {"1,000 feet above any obstacle", true, false},
        {"Class B", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(has_absolute_word(c.text), c.absolute) << c.text;
        EXPECT_EQ(is_numeric_answer(c.text), c.number) << c.text;
    }
}

// Absolute words as a cue: the rates among wrong answers and keys more than 3 points apart, on
// a bank large enough for a rate to mean something.
TEST(AnswerCues, AbsoluteWordsWarnWhenTheRatesAreMoreThanThreePointsApart) {
    const std::string warning =
        "absolute words (always, never, only, any, all, none, no) stand in ";
    struct Case {
        int questions;
        int absolute_wrong;  // wrong answers with an absolute word, one in each question
        int absolute_keys;
        std::string found;  // the start of the warning, or nothing
    };
    const Case cases[] = {
        {100, 6, 0, ""},  // 3% of wrong answers, 0% of keys: within 3 points
        {100, 7, 0,
         warning + "4% of wrong answers and 0% of keys: more than 3 points apart, so "
                   "avoiding them finds keys"},
        {100, 10, 9,
         warning + "5% of wrong answers and 9% of keys: more than 3 points apart, so "
                   "choosing them finds keys"},
        {100, 8, 1, ""},
        {19, 19, 0, ""},  // too few keys to rate
    };
    BankMaker make(7);
    for (const Case& c : cases) {
        const std::vector<int> keys = make.balanced_keys(c.questions);
        std::vector<Question> bank = keyed_bank(make, consecutive(3000, c.questions), keys);
        for (int i = 0; i < c.questions; ++i) {
            Question& q = bank[static_cast<std::size_t>(i)];
            if (i < c.absolute_wrong) q.answers[(q.key + 1) % 3] += " always";
            if (i >= c.questions - c.absolute_keys) q.answers[q.key] += " always";
        }
        const std::vector<std::string> found = cue_findings(bank_text(bank));
        EXPECT_EQ(found,
                  c.found.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.found})
            << c.absolute_wrong << " wrong, " << c.absolute_keys << " keys";
    }
}

TEST(AnswerCues, StatsCountNumbersOnlyQuestionsAndAbsoluteWords) {
    ScratchDir dir;
    dir.write("small.db",
              "3001|A|q1|Never below 500 feet|Always 1,000 feet|2,000 feet|c|d|e\n"
              "3002|B|q2|1,250 feet|-3 degrees C|2 hours 10 minutes|c|d|e\n"
              "3101|C|q3|3 takeoffs and 3 landings in the same category|5|6|c|d|e\n"
              "3102|A|q4|None|Any time|Nowhere|c|d|e\n");
    const std::string out = run_checker_output("--stats " + dir.file("small.db"));
    const std::string expected =
        "block    n  numbers  absolute: wrong   key\n"
        "3000     2        1              25%   50%\n"
        "3100     2        0              25%   50%\n"
        "all      4        1              25%   50%\n";
    EXPECT_NE(out.find(expected), std::string::npos) << out;
}
