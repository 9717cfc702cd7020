#pragma once
// The test in progress: its questions in order, the answer chosen for each, how far each answer
// has gone, the question on the page and the counters.
#include <array>
#include <cstdint>
#include <optional>

#include "bank/question_bank.h"

inline constexpr int MAX_TEST_QUESTIONS = 200;

// The percentage a test must reach to pass.
inline constexpr std::int16_t PASS_MARK = 70;

// Whether a choice answers a question of key `correct` rightly: the key itself, or anything at
// all for a question that takes any answer.
inline bool answer_is_right(std::uint8_t choice, std::uint8_t correct) {
    return choice == correct || correct == ANSWER_ANY;
}

// Status flags of an entry.
inline constexpr std::uint8_t ENTRY_COMMITTED = 1;  // counted in done_count
inline constexpr std::uint8_t ENTRY_LOCKED = 2;     // revealed and frozen
inline constexpr std::uint8_t ENTRY_MISSED = 4;     // judged wrong

// One question of the test, 4 bytes, the layout a session file stores (little-endian).
struct TestEntry {
    std::uint16_t record;  // the record's reference: RECORD_BASE + RECORD_SIZE x its index
    std::uint8_t choice;   // the chosen answer code, 0 none
    std::uint8_t status;   // the flags above
};
static_assert(sizeof(TestEntry) == 4);

// Record references are stored in session files, so this encoding is fixed for every run.
inline constexpr std::uint16_t RECORD_BASE = 0x0100;
inline constexpr std::uint16_t RECORD_SIZE = 21;

inline constexpr std::uint16_t record_reference(int index) {
    return static_cast<std::uint16_t>(RECORD_BASE + RECORD_SIZE * index);
}

// The table index a reference names, if it names one of `question_total` records.
inline std::optional<int> record_index(std::uint16_t reference, int question_total) {
    if (reference < RECORD_BASE || (reference - RECORD_BASE) % RECORD_SIZE != 0) return {};
    const int index = (reference - RECORD_BASE) / RECORD_SIZE;
    if (index >= question_total) return {};
    return index;
}

struct TestState {
    std::array<TestEntry, MAX_TEST_QUESTIONS> entries{};
    // The number of entries of the test actually drawn or loaded; 0 before there is one. It
    // equals question_count except after the count was changed and before the next draw.
    std::int16_t entry_count = 0;
    std::int16_t current_question = 0;  // the entry the answering loop shows
    std::int16_t missed_count = 0;
    std::int16_t done_count = 0;
    std::int16_t to_go_count = 0;
    std::int16_t percent_passed = 0;  // of the last scoring
    // An answer was chosen since the test was drawn, loaded or last saved: quitting loses it.
    bool answers_unsaved = false;
};

// Makes the first `count` entries a new test: at its first question, nothing answered yet.
inline void begin_test(TestState& test, std::int16_t count) {
    test.entry_count = count;
    test.current_question = 0;
    test.done_count = 0;
    test.missed_count = 0;
    test.to_go_count = count;
    test.answers_unsaved = false;
}
