// Answer cues: the figures of the whole bank and of each block, their tests against chance, the
// warnings they give and the table that shows them.
#include "check/answer_cues.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <span>

#include "bank/question_bank.h"
#include "bank/working_sets.h"
#include "check/answer_wording.h"

namespace {

// The chance at most that an honest bank gets any cue warning. Each test's threshold is this
// shared among all the tests made, so that many blocks and cues do not add up to a false alarm.
constexpr double FALSE_ALARM = 0.001;
// A smaller block is shown but not tested: it can show only the strongest cue, and every block
// tested makes the threshold of all the others stricter.
constexpr int FEWEST_TESTED = 20;
constexpr double THIRD = 1.0 / 3.0;
constexpr int FIRST_ANSWER = 1;  // the answers' place among a question line's texts

// The six ways to give each remainder of the question number modulo 3 a letter of its own.
constexpr int MAPPINGS[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};

struct Figures {
    int block = -1;  // the block's first number, or -1 for the whole bank
    int questions = 0;
    int letters[3] = {};
    int pairs = 0;                 // questions after the first
    int steps[3] = {};             // pairs whose key is the same, the next, the previous letter
    int mapped[6] = {};            // questions whose key each of the MAPPINGS gives
    double mapped_chance[6] = {};  // the share it would give by chance, with these letters
    int one_longest = 0;           // questions with an answer longer than both others
    int longest = 0;               // ... and that answer the key
    int one_shortest = 0;          // questions with an answer shorter than both others
    int shortest = 0;              // ... and that answer the key
    int numeric = 0;
    int middle = 0;
    double key_length = 0.0;    // summed over the questions
    double wrong_length = 0.0;  // the mean of a question's two wrong answers, summed
};

struct Cue {
    int tests;       // the comparisons made to find it, each a chance of a false alarm
    double p_value;  // the chance of figures this far out on an honest bank
    std::string text;
};

double share(int count, int of) {
    return of > 0 ? static_cast<double>(count) / of : 0.0;
}

std::string percent(double fraction) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100.0 * fraction);
    return text;
}

// An answer that starts with a number ("1,500 feet", "-9 degrees", "$100"): its value, the
// commas taken as thousands separators.
bool leading_number(const char* text, double& value) {
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    if (*text == '$') ++text;
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    value = 0.0;
    for (; std::isdigit(static_cast<unsigned char>(*text)) || *text == ','; ++text) {
        if (*text != ',') value = value * 10 + (*text - '0');
    }
    if (*text == '.') {
        double place = 0.1;
        for (++text; std::isdigit(static_cast<unsigned char>(*text)); ++text, place /= 10)
            value += (*text - '0') * place;
    }
    if (negative) value = -value;
    return true;
}

void measure_lengths(const KeyFacts& q, Figures& f) {
    const std::size_t* lengths = q.lengths;
    const std::size_t top = *std::max_element(lengths, lengths + 3);
    if (std::count(lengths, lengths + 3, top) == 1) {
        ++f.one_longest;
        if (lengths[q.key] == top) ++f.longest;
    }
    const std::size_t bottom = *std::min_element(lengths, lengths + 3);
    if (std::count(lengths, lengths + 3, bottom) == 1) {
        ++f.one_shortest;
        if (lengths[q.key] == bottom) ++f.shortest;
    }
    const auto key = static_cast<double>(lengths[q.key]);
    f.key_length += key;
    f.wrong_length += (static_cast<double>(lengths[0] + lengths[1] + lengths[2]) - key) / 2;
}

Figures measure(std::span<const KeyFacts> keys, int block) {
    Figures f;
    f.block = block;
    f.questions = static_cast<int>(keys.size());
    f.pairs = std::max(0, f.questions - 1);
    int by_remainder[3][3] = {};  // [number modulo 3][key]
    int remainders[3] = {};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const KeyFacts& q = keys[i];
        ++f.letters[q.key];
        ++by_remainder[q.number % 3][q.key];
        ++remainders[q.number % 3];
        if (i > 0) ++f.steps[(q.key - keys[i - 1].key + 3) % 3];
        measure_lengths(q, f);
        f.numeric += q.numeric ? 1 : 0;
        f.middle += q.key_is_middle ? 1 : 0;
    }
    for (int m = 0; m < 6; ++m) {
        for (int r = 0; r < 3; ++r) {
            const int letter = MAPPINGS[m][r];
            f.mapped[m] += by_remainder[r][letter];
            f.mapped_chance[m] +=
                share(remainders[r], f.questions) * share(f.letters[letter], f.questions);
        }
    }
    return f;
}

// Each hundreds-block in number order, then the whole bank.
std::vector<Figures> figures_of(const std::vector<KeyFacts>& keys) {
    std::vector<Figures> groups;
    for (const std::span<const KeyFacts> block : blocks_of(keys))
        groups.push_back(measure(block, subject_block(block.front().number)));
    groups.push_back(measure(keys, -1));
    return groups;
}

double binomial_lower_tail(int k, int n, double p) {
    return binomial_upper_tail(n - k, n, 1.0 - p);
}

Cue letters_cue(const Figures& f) {
    double p_value = 1.0;
    for (const int count : f.letters) {
        p_value = std::min({p_value, binomial_upper_tail(count, f.questions, THIRD),
                            binomial_lower_tail(count, f.questions, THIRD)});
    }
    return {6, p_value,
            "the correct letters are unbalanced: A " + percent(share(f.letters[0], f.questions)) +
                ", B " + percent(share(f.letters[1], f.questions)) + ", C " +
                percent(share(f.letters[2], f.questions)) + " (chance 33% each)"};
}

// How often a key is the letter after (or, the same, before) the one before, had the keys been
// drawn at random with these letters' shares: a third at most, when the letters are balanced.
double step_chance(const Figures& f) {
    double chance = 0.0;
    for (int x = 0; x < 3; ++x)
        chance += share(f.letters[x], f.questions) * share(f.letters[(x + 1) % 3], f.questions);
    return chance;
}

Cue step_cue(const Figures& f, int step) {
    const double chance = step_chance(f);
    const int count = f.steps[step];
    const std::string rate = percent(share(count, f.pairs));
    const std::string odds = " (chance " + percent(chance) + ")";
    return {1, binomial_upper_tail(count, f.pairs, chance),
            step == 1 ? "the correct letters follow a cycle: " + rate +
                            " of keys are the letter after the one before" + odds
                      : "the correct letters follow a cycle backwards: " + rate +
                            " of keys are the letter before the previous key" + odds};
}

Cue mapping_cue(const Figures& f) {
    int best = 0;
    double p_value = 1.0;
    for (int m = 0; m < 6; ++m) {
        const double p = binomial_upper_tail(f.mapped[m], f.questions, f.mapped_chance[m]);
        if (p < p_value) {
            p_value = p;
            best = m;
        }
    }
    std::string letters = "0 ?, 1 ?, 2 ?";
    for (int r = 0; r < 3; ++r)
        letters[static_cast<std::size_t>(2 + 5 * r)] = static_cast<char>('A' + MAPPINGS[best][r]);
    return {6, p_value,
            "the question number modulo 3 gives the correct letter in " +
                percent(share(f.mapped[best], f.questions)) + " of questions (" + letters +
                "; chance " + percent(f.mapped_chance[best]) + ")"};
}

// The key strictly the longest, or the shortest, of the three answers: `count` of the questions,
// of which `one` have a single such answer and a third of those would have it by chance.
std::string length_text(const Figures& f, const char* how, int count, int one) {
    return std::string("the correct answer is strictly ") + how +
           percent(share(count, f.questions)) + " of questions (chance " +
           percent(share(one, 3 * f.questions)) + ")";
}

Cue longest_cue(const Figures& f) {
    return {1, binomial_upper_tail(f.longest, f.one_longest, THIRD),
            length_text(f, "the longest in ", f.longest, f.one_longest)};
}

// Keys kept short to avoid the cue above make the opposite one: ruling out the longest answer.
Cue rarely_longest_cue(const Figures& f) {
    return {1, binomial_lower_tail(f.longest, f.one_longest, THIRD),
            length_text(f, "the longest in only ", f.longest, f.one_longest)};
}

Cue shortest_cue(const Figures& f) {
    return {1, binomial_upper_tail(f.shortest, f.one_shortest, THIRD),
            length_text(f, "the shortest in ", f.shortest, f.one_shortest)};
}

Cue middle_cue(const Figures& f) {
    return {1, binomial_upper_tail(f.middle, f.numeric, THIRD),
            "the correct answer is the middle number in " + std::to_string(f.middle) + " of " +
                std::to_string(f.numeric) + " questions with three numeric answers (chance 33%)"};
}

// Two blocks whose keys agree, question for question, more often than two independent deals
// of their letters would: one block's letters copied to another, or dealt from the same seed.
Cue shared_sequence_cue(std::span<const KeyFacts> a, std::span<const KeyFacts> b) {
    const std::size_t n = std::min(a.size(), b.size());
    int same = 0;
    int letters_a[3] = {};
    int letters_b[3] = {};
    for (std::size_t i = 0; i < n; ++i) {
        same += a[i].key == b[i].key ? 1 : 0;
        ++letters_a[a[i].key];
        ++letters_b[b[i].key];
    }
    const int places = static_cast<int>(n);
    double chance = 0.0;
    for (int x = 0; x < 3; ++x)
        chance += share(letters_a[x], places) * share(letters_b[x], places);
    const auto range = [](std::span<const KeyFacts> block) {
        const int first = subject_block(block.front().number);
        return std::to_string(first) + "-" + std::to_string(first + 99);
    };
    return {1, binomial_upper_tail(same, places, chance),
            "questions " + range(a) + " and " + range(b) + " share a sequence of keys: the same " +
                "letter in " + std::to_string(same) + " of " + std::to_string(places) +
                " places, question for question (chance " + percent(chance) + ")"};
}

std::vector<Cue> shared_sequence_cues(const std::vector<KeyFacts>& keys) {
    std::vector<std::span<const KeyFacts>> blocks = blocks_of(keys);
    std::erase_if(blocks, [](std::span<const KeyFacts> b) {
        return static_cast<int>(b.size()) < FEWEST_TESTED;
    });
    std::vector<Cue> cues;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (std::size_t j = i + 1; j < blocks.size(); ++j)
            cues.push_back(shared_sequence_cue(blocks[i], blocks[j]));
    }
    return cues;
}

std::vector<Cue> cues_of(const Figures& f) {
    std::vector<Cue> cues = {letters_cue(f), step_cue(f, 1),        step_cue(f, 2),  mapping_cue(f),
                             longest_cue(f), rarely_longest_cue(f), shortest_cue(f), middle_cue(f)};
    if (f.block >= 0) {
        const std::string scope =
            "in questions " + std::to_string(f.block) + "-" + std::to_string(f.block + 99) + ", ";
        for (Cue& cue : cues)
            cue.text = scope + cue.text;
    }
    return cues;
}

// The whole bank, then each block large enough and not the whole bank on its own.
std::vector<Figures> tested_groups(const std::vector<KeyFacts>& keys) {
    std::vector<Figures> groups = figures_of(keys);
    std::rotate(groups.begin(), groups.end() - 1, groups.end());
    std::erase_if(groups, [&keys](const Figures& f) {
        const bool whole_bank = f.block >= 0 && f.questions == static_cast<int>(keys.size());
        return f.questions < FEWEST_TESTED || whole_bank;
    });
    return groups;
}

std::string table_row(const Figures& f) {
    const std::string label = f.block >= 0 ? std::to_string(f.block) : "all";
    const std::string middle = std::to_string(f.middle) + "/" + std::to_string(f.numeric);
    char lengths[32];
    const double questions = std::max(1, f.questions);
    std::snprintf(lengths, sizeof lengths, "%.1f/%.1f", f.key_length / questions,
                  f.wrong_length / questions);
    const int mapped = *std::max_element(f.mapped, f.mapped + 6);
    char row[128];
    std::snprintf(
        row, sizeof row, "%-5s %4d %4d %4d %4d %5s %5s %6s %5s %6s %7s %11s\n", label.c_str(),
        f.questions, f.letters[0], f.letters[1], f.letters[2],
        percent(share(f.steps[1], f.pairs)).c_str(), percent(share(f.steps[2], f.pairs)).c_str(),
        percent(share(mapped, f.questions)).c_str(), percent(share(f.longest, f.questions)).c_str(),
        percent(share(f.shortest, f.questions)).c_str(), middle.c_str(), lengths);
    return row;
}

constexpr const char* TABLE_HEAD =
    "block    n    A    B    C  next  back  mod 3  long  short  middle   key/wrong\n";

constexpr const char* TABLE_KEY =
    "n: questions with a key; next, back: keys that are the letter after, or before,\n"
    "the previous key; mod 3: keys that the question number modulo 3 gives, by the\n"
    "best of its six mappings to letters; long, short: keys strictly the longest, or\n"
    "the shortest, answer; middle: keys the middle of three numeric answers;\n"
    "key/wrong: the mean length of the key and of a wrong answer. Chance: 33% for\n"
    "each (for long and short, a third of the questions with one longest or one\n"
    "shortest answer). Blocks under 20 questions are not tested.\n";

}  // namespace

bool key_facts(const QuestionFields& fields, KeyFacts& facts) {
    if (fields.answer == ANSWER_ANY) return false;
    facts.number = fields.number;
    facts.key = fields.answer - 1;
    double values[3];
    bool numeric = true;
    for (int a = 0; a < 3; ++a) {
        facts.lengths[a] = fields.lengths[FIRST_ANSWER + a];
        numeric = leading_number(fields.texts[FIRST_ANSWER + a], values[a]) && numeric;
    }
    facts.numeric =
        numeric && values[0] != values[1] && values[1] != values[2] && values[0] != values[2];
    const double low = std::min({values[0], values[1], values[2]});
    const double high = std::max({values[0], values[1], values[2]});
    facts.key_is_middle = facts.numeric && values[facts.key] != low && values[facts.key] != high;
    facts.numbers_only = true;
    for (int a = 0; a < 3; ++a) {
        facts.absolute[a] = has_absolute_word(fields.texts[FIRST_ANSWER + a]);
        facts.numbers_only =
            facts.numbers_only && is_numeric_answer(fields.texts[FIRST_ANSWER + a]);
    }
    return true;
}

std::vector<std::string> cue_warnings(const std::vector<KeyFacts>& keys) {
    std::vector<Cue> cues;
    for (const Figures& group : tested_groups(keys)) {
        for (Cue& cue : cues_of(group))
            cues.push_back(std::move(cue));
    }
    for (Cue& cue : shared_sequence_cues(keys))
        cues.push_back(std::move(cue));
    int tests = 0;
    for (const Cue& cue : cues)
        tests += cue.tests;
    std::vector<std::string> warnings;
    for (Cue& cue : cues) {
        if (cue.p_value < FALSE_ALARM / tests) warnings.push_back(std::move(cue.text));
    }
    for (std::string& text : wording_warnings(keys))
        warnings.push_back(std::move(text));
    return warnings;
}

std::string cue_figures_table(const std::vector<KeyFacts>& keys) {
    const std::vector<Figures> groups = figures_of(keys);
    std::string table = TABLE_HEAD;
    // The whole bank's row only below two blocks or more, where it differs from the one.
    const std::size_t rows = groups.size() > 2 ? groups.size() : groups.size() - 1;
    for (std::size_t i = 0; i < rows; ++i)
        table += table_row(groups[i]);
    return table + TABLE_KEY + "\n" + wording_figures_table(keys);
}

std::vector<std::span<const KeyFacts>> blocks_of(const std::vector<KeyFacts>& keys) {
    std::vector<std::span<const KeyFacts>> blocks;
    for (auto first = keys.begin(); first != keys.end();) {
        const int block = subject_block(first->number);
        const auto last = std::find_if(first, keys.end(), [block](const KeyFacts& q) {
            return subject_block(q.number) != block;
        });
        blocks.emplace_back(first, last);
        first = last;
    }
    return blocks;
}

double binomial_upper_tail(int k, int n, double p) {
    if (k <= 0) return 1.0;
    if (k > n || p <= 0.0) return 0.0;
    if (p >= 1.0) return 1.0;
    const double log_p = std::log(p);
    const double log_q = std::log1p(-p);
    double sum = 0.0;
    for (int i = k; i <= n; ++i) {
        const double log_ways =
            std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0);
        sum += std::exp(log_ways + i * log_p + (n - i) * log_q);
    }
    return std::min(1.0, sum);
}
