#pragma once
// Answer cues of a question bank: what finds the key without knowing the answer (the letters in
// a sequence or out of balance, two blocks keyed alike, the correct answer the longest or the
// middle number, absolute words), each measured against chance over the whole bank and in every
// hundreds-block.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bank/database_format.h"

// What the cue figures need of one question that has a key.
struct KeyFacts {
    std::int16_t number;
    int key;                 // 0, 1, 2 for A, B, C
    std::size_t lengths[3];  // of the answers A, B, C
    bool numeric;            // the three answers start with three different numbers
    bool key_is_middle;      // numeric, and the key's number lies between the other two
    bool absolute[3];        // the answer holds an absolute word (always, never, ...)
    bool numbers_only;       // each of the three answers is a number and little else
};

// The questions of each hundreds-block, in number order.
std::vector<std::span<const KeyFacts>> blocks_of(const std::vector<KeyFacts>& keys);

// The facts of a split question line; false for a question without a key (X).
bool key_facts(const QuestionFields& fields, KeyFacts& facts);

// The bank-wide warnings, each a text without the file's name: the whole bank's cues first,
// then each block's. Together they come up on an honest bank with a chance below 1 in 1000.
std::vector<std::string> cue_warnings(const std::vector<KeyFacts>& keys);

// The figures behind the warnings as a table of lines within 80 columns: a row for each block,
// one for the whole bank, and what the columns mean.
std::string cue_figures_table(const std::vector<KeyFacts>& keys);

// The chance of `k` or more successes in `n` independent trials of chance `p` each.
double binomial_upper_tail(int k, int n, double p);
