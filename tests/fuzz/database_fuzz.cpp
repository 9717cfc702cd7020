// The question database loader over arbitrary file contents. A refused file ends the program,
// which is a normal outcome; a file it accepts must leave a table every screen can trust.
// Control bytes are texts like any other; the page shows them as glyphs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "app/loading_screen.h"
#include "app/program.h"
#include "app/program_end.h"
#include "bank/database_format.h"
#include "bank/question_bank.h"
#include "fuzz_check.h"
#include "memory_tmpdir.h"
#include "support/test_program.h"

namespace {

bool inside(const char* start, std::size_t size, const char* first, std::size_t length) {
    const std::less_equal<const char*> le;
    return le(start, first) && length <= size && le(first, start + (size - length));
}

// Where each of a record's seven texts starts, then where the last one ends.
std::array<std::uint16_t, TEXT_COUNT + 1> text_bounds(const QuestionRecord& r) {
    return {0,
            r.offset_a,
            r.offset_b,
            r.offset_c,
            r.offset_comment,
            r.offset_first_wrong,
            r.offset_second_wrong,
            r.offset_end};
}

void check_record(const QuestionBank& bank, std::size_t store_size, const QuestionRecord& r,
                  int i) {
    FUZZ_CHECK(r.answer <= 3, "record %d: answer code %d", i, r.answer);
    const auto bounds = text_bounds(r);
    for (int t = 0; t < TEXT_COUNT; ++t) {
        FUZZ_CHECK(bounds[t] < bounds[t + 1], "record %d: offsets %d and %d out of order", i,
                   bounds[t], bounds[t + 1]);
    }
    FUZZ_CHECK(inside(bank.text_store.get(), store_size, r.question, r.offset_end),
               "record %d: texts outside the text store", i);
    for (int t = 0; t < TEXT_COUNT; ++t) {
        const char* text = r.question + bounds[t];
        const std::size_t with_nul = bounds[t + 1] - bounds[t];
        FUZZ_CHECK(text[with_nul - 1] == '\0' && std::strlen(text) == with_nul - 1,
                   "record %d: text %d is not one NUL-terminated text of %zu bytes", i, t,
                   with_nul);
        FUZZ_CHECK(with_nul <= (t == 0 ? QUESTION_TEXT_SIZE : OTHER_TEXT_SIZE),
                   "record %d: text %d of %zu bytes is longer than a text may be", i, t, with_nul);
        // Other control bytes are stored as written and shown as glyphs; these never reach a
        // text, for the reader takes them as the file's structure.
        FUZZ_CHECK(std::strpbrk(text, "\n\r\x1a") == nullptr,
                   "record %d: text %d holds a line feed, carriage return or Ctrl-Z", i, t);
    }
}

// The page shows the texts where the record says they lie, each of which check_record has
// found whole.
void check_texts(const QuestionRecord& r, int i) {
    const QuestionTexts q = question_texts(r);
    const char* const texts[TEXT_COUNT] = {q.question, q.answers[0],  q.answers[1],  q.answers[2],
                                           q.comment,  q.first_wrong, q.second_wrong};
    const auto bounds = text_bounds(r);
    for (int t = 0; t < TEXT_COUNT; ++t) {
        FUZZ_CHECK(texts[t] == r.question + bounds[t], "record %d: text %d is not where it lies", i,
                   t);
    }
}

// The text store is as large as the file.
void check_bank(QuestionBank& bank, std::size_t store_size) {
    FUZZ_CHECK(bank.question_total >= 0 && bank.question_total <= MAX_QUESTIONS,
               "question_total %d", bank.question_total);
    const char* previous_end = bank.text_store.get();
    int previous_number = 0;
    for (int i = 0; i < bank.question_total; ++i) {
        const QuestionRecord& r = bank.table[i];
        FUZZ_CHECK(r.number >= LOWEST_QUESTION_NUMBER && r.number <= HIGHEST_QUESTION_NUMBER &&
                       r.number > previous_number,
                   "record %d: number %d after %d", i, r.number, previous_number);
        check_record(bank, store_size, r, i);
        FUZZ_CHECK(std::less_equal<const char*>()(previous_end, r.question),
                   "record %d: texts overlap the record before", i);
        check_texts(r, i);
        previous_number = r.number;
        previous_end = r.question + r.offset_end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prefer_memory_tmpdir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TestProgram t;
    t.dir.write("question.db", std::string(reinterpret_cast<const char*>(data), size));
    const std::string name = t.dir.file("question.db");
    t.p().database_name = name.c_str();
    try {
        read_question_database(t.p());
    } catch (const ProgramExit& end) {
        FUZZ_CHECK(end.status == 1, "a refused database ended with status %d", end.status);
        return 0;
    }
    check_bank(t.p().bank, size);
    return 0;
}
