#include "app/main_menu.h"

#include <cstdio>

#include "app/program.h"
#include "app/program_end.h"
#include "app/working_set_screen.h"
#include "common/decimal.h"
#include "exam/draw.h"
#include "exam/question_of.h"
#include "exam/retry.h"
#include "exam/scoring.h"
#include "exam/unsaved_answers.h"
#include "session/session_file.h"
#include "ui/help.h"
#include "ui/window.h"

const ScreenItem<Program> menu_table[] = {
    {' ', 8, 1, "Skelvane  - " SKELVANE_VERSION, nullptr},
    {'w', 10, 5, "select Working set  = %s",
     [](const Program& p) { return text_value(p.settings.working_set_name); }},
    {'d', 10, 6, "Display answers     = %s",
     [](const Program& p) { return text_value(p.settings.display_answers_text); }},
    {'n', 10, 7, "Number of questions = %d",
     [](const Program& p) { return number_value(p.settings.question_count); }},
    {'e', 10, 8, "sound Effects       = %s",
     [](const Program& p) { return text_value(p.console.sound_effects ? "ON " : "OFF"); }},
    {'a', 10, 10, "Answer the questions", nullptr},
    {'t', 10, 11, "score the Test", nullptr},
    {'p', 10, 12, "Peek at score", nullptr},
    {'s', 10, 13, "Select a new set of questions", nullptr},
    {'v', 10, 14, "saVe the current session", nullptr},
    {'l', 10, 15, "Load a saved session", nullptr},
    {'r', 10, 16, "Retry the missed questions", nullptr},
    {'h', 10, 17, "show Help screen", nullptr},
    {'q', 10, 18, "Quit this program", nullptr},
    {0, 0, 0, nullptr, nullptr},
};

namespace {

constexpr int STAY = -1;  // the command keeps the menu going
constexpr std::int16_t NUMBER_PROMPT_ROW = 22;
constexpr long MIN_QUESTIONS = 2;

// Draws a new test, or says why the working set cannot give one.
bool draw_or_explain(Program& p) {
    if (draw_question_set(p.exam)) return true;
    char message[80];
    if (p.candidates.count == 0) {
        std::snprintf(message, sizeof message, "The working set holds no questions.");
    } else {
        std::snprintf(message, sizeof message,
                      "The working set holds only %d questions; ask for fewer.",
                      p.candidates.count);
    }
    report(p.console, message);
    return false;
}

int answer_questions(Program& p) {
    Settings& s = p.settings;
    if (s.generated_set != s.working_set || s.generated_count != s.question_count) {
        if (!confirm_discard(p.console, p.test, Discarding::replace)) return STAY;
        if (!draw_or_explain(p)) return STAY;
    }
    s.generated_count = s.question_count;
    s.generated_set = s.working_set;
    return 0;
}

int toggle_display_answers(Program& p) {
    set_flag(p.settings.display_answers, p.settings.display_answers_text,
             p.settings.display_answers == 0);
    return STAY;
}

int toggle_sound_effects(Program& p) {
    p.console.sound_effects = !p.console.sound_effects;
    return STAY;
}

int help(Program& p) {
    show_help(p.console);
    return STAY;
}

int load(Program& p) {
    if (!confirm_discard(p.console, p.test, Discarding::replace)) return STAY;
    if (load_session(p.exam)) {
        p.settings.generated_count = p.settings.question_count;
        p.settings.generated_set = p.settings.working_set;
    }
    return STAY;
}

int number_of_questions(Program& p) {
    for (;;) {
        win_printf_at(p.console, NUMBER_PROMPT_ROW, 10, "Enter number of questions in test: ");
        char line[40];
        win_getstr(p.console, line, sizeof line);
        if (line[0] == '\0') return STAY;
        const long value = read_decimal(line);
        if (value >= MIN_QUESTIONS && value <= MAX_TEST_QUESTIONS &&
            value <= p.bank.question_total) {
            p.settings.question_count = static_cast<std::int16_t>(value);
            return STAY;
        }
        // No message: the prompt row is cleared inside the frame and the prompt comes again.
        win_move(p.console, 1, NUMBER_PROMPT_ROW);
        write_blanks(p.console, static_cast<std::int16_t>(p.console.term.cols() - 2));
    }
}

int peek(Program& p) {
    peek_score(p.exam);
    return STAY;
}

bool may_quit(Program& p) {
    return confirm_discard(p.console, p.test, Discarding::quit);
}

int quit(Program& p) {
    return may_quit(p) ? 1 : STAY;
}

int new_set(Program& p) {
    if (!confirm_discard(p.console, p.test, Discarding::replace)) return STAY;
    draw_or_explain(p);
    return STAY;
}

int score(Program& p) {
    if (p.test.entry_count == 0) {
        report(p.console, "There is no test to score yet.");
        return STAY;
    }
    // Scoring counts every unanswered question as missed and closes it for good.
    if (const int open = unanswered_count(p.test); open > 0) {
        char question[80];
        std::snprintf(question, sizeof question, "%d %s unanswered.  Score the test anyway?", open,
                      open == 1 ? "question is" : "questions are");
        if (!ask_yes_no(p.console, question, true)) return STAY;
    }
    score_test(p.exam);
    return STAY;
}

int save(Program& p) {
    save_session(p.exam);
    return STAY;
}

// A test holds at least two questions, so a single missed one is named instead.
int retry(Program& p) {
    if (p.test.entry_count == 0) {
        report(p.console, "There is no test to retry yet.");
        return STAY;
    }
    const MissedEntries missed = judged_missed(p.test);
    if (missed.count == 0) {
        report(p.console, "No question was missed.");
        return STAY;
    }
    if (missed.count == 1) {
        char message[80];
        std::snprintf(message, sizeof message, "Only question %d was missed.",
                      question_of(p.bank, p.test.entries[missed.first].record).number);
        report(p.console, message);
        return STAY;
    }
    if (!confirm_discard(p.console, p.test, Discarding::replace)) return STAY;
    keep_only_missed(p.test);
    // The retry is the test the settings now stand for, so A continues it.
    p.settings.generated_count = p.settings.question_count;
    p.settings.generated_set = p.settings.working_set;
    return STAY;
}

int working_set(Program& p) {
    choose_working_set(p);
    return STAY;
}

int redraw(Program&) {
    return STAY;
}

struct MenuCommand {
    char key;
    int (*run)(Program&);
};

constexpr MenuCommand menu_commands[] = {
    {'a', answer_questions},
    {'d', toggle_display_answers},
    {'e', toggle_sound_effects},
    {'h', help},
    {'l', load},
    {'n', number_of_questions},
    {'p', peek},
    {'q', quit},
    {'r', retry},
    {'s', new_set},
    {'t', score},
    {'v', save},
    {'w', working_set},
    {' ', redraw},
};

}  // namespace

int main_menu(Program& p) {
    if (!p.menu_notice.empty()) {
        show_screen_table(p.console, menu_table, p, false);
        report(p.console, p.menu_notice.c_str());
        p.menu_notice.clear();
    }
    for (;;) {
        const int key = show_screen_table(p.console, menu_table, p, true);
        if (key == SELECTION_ESC && may_quit(p)) quit_program(p.console);
        for (const MenuCommand& command : menu_commands) {
            if (command.key != key) continue;
            const int result = command.run(p);
            if (result != STAY) return result;
            break;
        }
    }
}
