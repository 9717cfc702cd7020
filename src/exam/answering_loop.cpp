#include "exam/answering_loop.h"

#include <cctype>

#include "exam/commit.h"
#include "exam/exam.h"
#include "exam/question_page.h"
#include "platform/keys.h"
#include "ui/help.h"
#include "ui/window.h"

const ScreenItem<TestState> status_table[] = {
    {' ', 64, 1, "# missed = %d", [](const TestState& t) { return number_value(t.missed_count); }},
    {' ', 64, 2, "#   done = %d", [](const TestState& t) { return number_value(t.done_count); }},
    {' ', 64, 3, "#  to go = %d", [](const TestState& t) { return number_value(t.to_go_count); }},
    {0, 0, 0, nullptr, nullptr},
};

namespace {

// The loop knows the cursor keys and Shift-Tab by their PC scan codes + 128.
constexpr int EXTENDED = 128;
constexpr int SHIFT_TAB = 15 + EXTENDED;
constexpr int UP = 72 + EXTENDED;
constexpr int DOWN = 80 + EXTENDED;

enum class Action {
    none,
    next,
    previous,
    leave,
    answer,
    correct_answer,
    first_open,
    help,
    next_missed
};

struct KeyBinding {
    int key;
    Action action;
};

constexpr KeyBinding key_bindings[] = {
    {keys::TAB, Action::next},     {keys::ENTER, Action::next}, {'+', Action::next},
    {DOWN, Action::next},          {'-', Action::previous},     {SHIFT_TAB, Action::previous},
    {UP, Action::previous},        {keys::ESC, Action::leave},  {'q', Action::leave},
    {'a', Action::answer},         {'1', Action::answer},       {'b', Action::answer},
    {'2', Action::answer},         {'c', Action::answer},       {'3', Action::answer},
    {'!', Action::correct_answer}, {'g', Action::first_open},   {'h', Action::help},
    {'m', Action::next_missed},
};

// The key as the loop matches it: extended and curses cursor keys folded together, letters in
// lower case; 0 for a key the loop ignores.
int read_loop_key(Console& con) {
    const int key = win_getch(con);
    switch (key) {
        case keys::BACK_TAB:
            return SHIFT_TAB;
        case keys::UP:
            return UP;
        case keys::DOWN:
            return DOWN;
        default:
            break;
    }
    if (key < 0 || key > 255) return 0;
    return std::tolower(key);
}

Action action_of(int key) {
    for (const KeyBinding& binding : key_bindings) {
        if (binding.key == key) return binding.action;
    }
    return Action::none;
}

struct Loop {
    Exam& exam;
    QuestionPage page{};
    bool choice_pending = false;

    TestState& test() { return exam.test; }

    void commit_pending() {
        if (!choice_pending) return;
        choice_pending = false;
        commit_answer(exam, page.correct_answer);
    }

    void draw_page() {
        win_clear(exam.con);
        show_screen_table(exam.con,
                          exam.settings.display_answers != 0 ? status_table : status_table + 1,
                          exam.test, false);
        draw_status_frame(exam.con);
        page = show_question(exam);
    }

    // True when a new page must follow.
    bool choose(int code) {
        TestEntry& entry = test().entries[test().current_question];
        if ((entry.status & ENTRY_LOCKED) != 0) {
            alert_message(exam.con, "Changes no longer allowed");
            return true;
        }
        entry.choice = static_cast<std::uint8_t>(code);
        test().answers_unsaved = true;
        mark_choice(exam.con, page.answer_rows, code);
        choice_pending = true;
        return false;
    }

    void step(int by) {
        commit_pending();
        const int count = test().entry_count;
        test().current_question =
            static_cast<std::int16_t>((test().current_question + by + count) % count);
    }

    void go_to_first_open() {
        if (test().to_go_count == 0) return;
        commit_pending();
        for (std::int16_t i = 0; i < test().entry_count; ++i) {
            if (test().entries[i].status == 0) {
                test().current_question = i;
                return;
            }
        }
    }

    void go_to_next_missed() {
        if (test().missed_count == 0 || exam.settings.display_answers == 0) return;
        commit_pending();
        const int count = test().entry_count;
        const int current = test().current_question;
        for (int step = 1; step <= count; ++step) {
            const int i = (current + step) % count;
            if ((test().entries[i].status & ENTRY_MISSED) != 0) {
                test().current_question = static_cast<std::int16_t>(i);
                return;
            }
        }
        test().current_question = static_cast<std::int16_t>((current + 1) % count);
    }

    // Handles one key; true when a new page must follow. Sets `left` on Esc or Q.
    bool handle(int key, bool& left) {
        switch (action_of(key)) {
            case Action::none:
                return false;
            case Action::next:
                step(1);
                return true;
            case Action::previous:
                step(-1);
                return true;
            case Action::leave:
                // A pending choice is committed, so the counters always agree with the marks.
                commit_pending();
                left = true;
                return false;
            case Action::answer:
                // 'A' is 65, 'a' 97 and '1' 49, all 1 past a multiple of 4, so the key's code
                // modulo 4 is the answer code for each spelling: 1, 2, 3 for A, B, C.
                return choose(key % 4);
            case Action::correct_answer:
                return choose(page.correct_answer);
            case Action::first_open:
                go_to_first_open();
                return true;
            case Action::help:
                show_help(exam.con);
                return true;
            case Action::next_missed:
                go_to_next_missed();
                return true;
        }
        return false;
    }
};

}  // namespace

void run_test(Exam& exam) {
    exam.con.term.show_cursor(false);
    Loop loop{exam};
    bool left = false;
    while (!left) {
        loop.draw_page();
        while (!left && !loop.handle(read_loop_key(exam.con), left)) {
        }
    }
    exam.con.term.show_cursor(true);
}
