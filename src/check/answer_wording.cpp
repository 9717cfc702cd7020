// Answer wording: absolute words among wrong answers and keys, and numbers-only answers.
#include "check/answer_wording.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

#include "bank/working_sets.h"

namespace {

constexpr const char* ABSOLUTE_WORDS[] = {"always", "never", "only", "any", "all", "none", "no"};
// The rates may differ by this many percentage points before the difference is a cue.
constexpr double MOST_POINTS_APART = 3.0;
// Below this many keys a rate moves by several points with a single answer.
constexpr int FEWEST_RATED = 20;
constexpr int MOST_WORDS_TOGETHER = 3;

bool word_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

bool is_absolute(const char* word, std::size_t length) {
    for (const char* absolute : ABSOLUTE_WORDS) {
        if (std::strlen(absolute) != length) continue;
        bool same = true;
        for (std::size_t i = 0; i < length && same; ++i)
            same = std::tolower(static_cast<unsigned char>(word[i])) == absolute[i];
        if (same) return true;
    }
    return false;
}

struct Rates {
    int block = -1;  // the block's first number, or -1 for the whole bank
    int keys = 0;
    int wrong = 0;  // wrong answers: twice the keys
    int absolute_keys = 0;
    int absolute_wrong = 0;
    int numbers_only = 0;  // questions whose three answers are numbers
    double key_rate() const { return keys > 0 ? 100.0 * absolute_keys / keys : 0.0; }
    double wrong_rate() const { return wrong > 0 ? 100.0 * absolute_wrong / wrong : 0.0; }
};

Rates rates_of(std::span<const KeyFacts> keys, int block) {
    Rates r;
    r.block = block;
    for (const KeyFacts& q : keys) {
        ++r.keys;
        r.wrong += 2;
        for (int a = 0; a < 3; ++a) {
            if (!q.absolute[a]) continue;
            if (a == q.key) {
                ++r.absolute_keys;
            } else {
                ++r.absolute_wrong;
            }
        }
        r.numbers_only += q.numbers_only ? 1 : 0;
    }
    return r;
}

std::string percent(double points) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", points);
    return text;
}

}  // namespace

bool has_absolute_word(const char* text) {
    for (const char* c = text; *c != '\0';) {
        if (!word_char(*c)) {
            ++c;
            continue;
        }
        const char* start = c;
        while (word_char(*c))
            ++c;
        if (is_absolute(start, static_cast<std::size_t>(c - start))) return true;
    }
    return false;
}

bool is_numeric_answer(const char* text) {
    while (*text == ' ')
        ++text;
    if (*text == '-' || *text == '+' || *text == '$') ++text;
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    int together = 0;
    for (const char* c = text; *c != '\0';) {
        if (*c == ' ') {
            ++c;
            continue;
        }
        bool digit = false;
        for (; *c != '\0' && *c != ' '; ++c)
            digit = digit || std::isdigit(static_cast<unsigned char>(*c));
        together = digit ? 0 : together + 1;
        if (together > MOST_WORDS_TOGETHER) return false;
    }
    return true;
}

std::vector<std::string> wording_warnings(const std::vector<KeyFacts>& keys) {
    const Rates r = rates_of(keys, -1);
    if (r.keys < FEWEST_RATED || std::fabs(r.wrong_rate() - r.key_rate()) <= MOST_POINTS_APART)
        return {};
    return {"absolute words (always, never, only, any, all, none, no) stand in " +
            percent(r.wrong_rate()) + " of wrong answers and " + percent(r.key_rate()) +
            " of keys: more than 3 points apart, so " +
            (r.wrong_rate() > r.key_rate() ? "avoiding" : "choosing") + " them finds keys"};
}

std::string wording_figures_table(const std::vector<KeyFacts>& keys) {
    std::vector<Rates> rows;
    for (const std::span<const KeyFacts> block : blocks_of(keys))
        rows.push_back(rates_of(block, subject_block(block.front().number)));
    if (rows.size() > 1) rows.push_back(rates_of(keys, -1));
    std::string table = "block    n  numbers  absolute: wrong   key\n";
    for (const Rates& r : rows) {
        char row[96];
        std::snprintf(row, sizeof row, "%-5s %4d %8d %16s %5s\n",
                      r.block >= 0 ? std::to_string(r.block).c_str() : "all", r.keys,
                      r.numbers_only, percent(r.wrong_rate()).c_str(),
                      percent(r.key_rate()).c_str());
        table += row;
    }
    return table +
           "numbers: questions whose three answers are numbers (a number, and no more than\n"
           "three words together without one); absolute: wrong answers and keys with one of\n"
           "always, never, only, any, all, none, no (more than 3 points apart is a cue).\n";
}
