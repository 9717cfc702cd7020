#include "exam/scoring.h"

#include "exam/exam.h"
#include "ui/window.h"

const ScreenItem<TestState> results_table[] = {
    {' ', 10, 2, "Final test results", nullptr},
    {' ', 10, 6, "# missed   = %d",
     [](const TestState& t) { return number_value(t.missed_count); }},
    {' ', 10, 8, "#   done   = %d", [](const TestState& t) { return number_value(t.done_count); }},
    {' ', 10, 10, "Pct passed = %d",
     [](const TestState& t) { return number_value(t.percent_passed); }},
    {' ', 10, 16, "A passing grade is 70%%", nullptr},
    {0, 0, 0, nullptr, nullptr},
};

namespace {

constexpr const char* PASSED = "Congratulations.  You made it!";
constexpr const char* FAILED =
    "Back to school with you.  And remember, Nome wasn't built in a day.  Better luck next time.";

}  // namespace

std::int16_t percent_correct(std::int16_t done, std::int16_t missed) {
    const auto product = static_cast<std::int16_t>((done - missed) * 100);
    return static_cast<std::int16_t>(product / done);
}

int unanswered_count(const TestState& test) {
    int count = 0;
    for (std::int16_t i = 0; i < test.entry_count; ++i) {
        if ((test.entries[i].status & (ENTRY_COMMITTED | ENTRY_LOCKED)) == 0) ++count;
    }
    return count;
}

void peek_score(Exam& exam) {
    const TestState& test = exam.test;
    if (test.done_count == 0) return;
    win_printf_at(exam.con, 21, 10, "# misses = %d, # answered = %d, %% correct = %d",
                  test.missed_count, test.done_count,
                  percent_correct(test.done_count, test.missed_count));
    press_any_key(exam.con);
}

void score_test(Exam& exam) {
    TestState& test = exam.test;
    test.current_question = 0;
    test.done_count = test.entry_count;
    test.missed_count = static_cast<std::int16_t>(test.missed_count + test.to_go_count);
    test.to_go_count = 0;
    test.percent_passed = percent_correct(test.done_count, test.missed_count);
    for (std::int16_t i = 0; i < test.entry_count; ++i) {
        TestEntry& entry = test.entries[i];
        if (entry.choice == 0) entry.status |= ENTRY_MISSED;
        entry.status |= ENTRY_LOCKED;
    }
    set_flag(exam.settings.display_answers, exam.settings.display_answers_text, true);
    show_screen_table(exam.con, results_table, exam.test, false);
    wrap_text(exam.con, test.percent_passed >= PASS_MARK ? PASSED : FAILED, 10, 18, 50);
    press_any_key(exam.con);
}
