#include "exam/commit.h"

#include "exam/exam.h"
#include "exam/question_page.h"
#include "ui/window.h"

namespace {

// A rising tune; the last note holds for two beats.
constexpr Note correct_tune[] = {{200, 400}, {250, 400}, {350, 400}, {530, 800}};
constexpr Note correct_quiet[] = {{0, 1600}};
// Three falling two-tone calls.
constexpr Note wrong_calls[] = {{500, 400}, {300, 400}, {475, 400},
                                {275, 400}, {450, 400}, {250, 400}};
constexpr Note wrong_quiet[] = {{0, 2400}};

// On a 24-row screen the cue stands on the last row inside the frame.
constexpr std::int16_t CUE_ROW = 23;
constexpr std::int16_t CUE_COLUMN = 10;

void play(Console& con, Tune tune, Tune quiet) {
    con.speaker.play(con.sound_effects ? tune : quiet);
}

}  // namespace

void cue_correct(Console& con) {
    win_printf_at(con, lowest_row(con, CUE_ROW), CUE_COLUMN, "Correct!");
    con.term.refresh();
    play(con, correct_tune, correct_quiet);
}

void cue_wrong(Console& con) {
    win_printf_at(con, lowest_row(con, CUE_ROW), CUE_COLUMN, "No, I don't think so.");
    con.term.refresh();
    play(con, wrong_calls, wrong_quiet);
}

void commit_answer(Exam& exam, std::uint8_t correct_answer) {
    TestState& test = exam.test;
    TestEntry& entry = test.entries[test.current_question];
    const bool feedback = exam.settings.display_answers != 0;
    if ((entry.status & ENTRY_COMMITTED) == 0) {
        ++test.done_count;
        --test.to_go_count;
    }
    entry.status |= ENTRY_COMMITTED;
    if (feedback) entry.status |= ENTRY_LOCKED;
    if (answer_is_right(entry.choice, correct_answer)) {
        if ((entry.status & ENTRY_MISSED) != 0) --test.missed_count;
        entry.status &= static_cast<std::uint8_t>(~ENTRY_MISSED);
        if (!feedback) return;
        cue_correct(exam.con);
        // Keys pressed during the cue were meant for this page; the next page waits for a key
        // pressed after it appears.
        exam.con.term.discard_typeahead();
        return;
    }
    if ((entry.status & ENTRY_MISSED) == 0) ++test.missed_count;
    entry.status |= ENTRY_MISSED;
    if (!feedback) return;
    cue_wrong(exam.con);
    show_question(exam);
    // Keys pressed during the cue were meant for the page before; the explanation waits for
    // a key pressed after it appears.
    exam.con.term.discard_typeahead();
    press_any_key(exam.con);
}
