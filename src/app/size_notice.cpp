// The notice shown instead of the screens while the terminal is too small for them, and what Q
// and Esc do there.
#include "app/size_notice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/program.h"
#include "app/program_end.h"
#include "exam/unsaved_answers.h"
#include "platform/keys.h"
#include "ui/window.h"

namespace {

// Drawn straight on the terminal, past the screen log: the screen behind it comes back whole
// once the terminal is large enough again.
void show_size_notice(Terminal& term) {
    char size[64];
    std::snprintf(size, sizeof size, "This terminal is %dx%d.", term.cols(), term.rows());
    char needed[64];
    std::snprintf(needed, sizeof needed, "Skelvane needs %dx%d.", MIN_COLS, MIN_ROWS);
    const char* const notice[] = {size, needed, "Enlarge it, or press Q to quit."};
    term.erase();
    const int top = term.rows() / 2 - 1;
    for (int i = 0; i < 3; ++i) {
        const int length = static_cast<int>(std::strlen(notice[i]));
        if (!term.move(top + i, std::max(0, (term.cols() - length) / 2))) continue;
        for (int c = 0; c < length; ++c)
            term.put(static_cast<std::uint8_t>(notice[i][c]));
    }
    term.refresh();
}

void show_screen_at_new_size(Console& con) {
    if (con.term.too_small()) {
        show_size_notice(con.term);
    } else {
        redraw_screen(con);
    }
}

// The quit question is asked over the notice, with the keys read as they come. What it draws is
// no part of the screen behind the notice.
bool may_quit_at_notice(Program& p) {
    Console& con = p.console;
    auto wait_for_room = std::exchange(con.wait_for_room, nullptr);
    const auto page = con.screen_log.steps;
    const bool quit = confirm_discard(con, p.test, Discarding::quit);
    con.screen_log.steps = page;
    con.wait_for_room = std::move(wait_for_room);
    return quit;
}

void wait_for_room(Program& p) {
    Terminal& term = p.console.term;
    show_size_notice(term);
    for (;;) {
        const int key = term.read_key();
        if (key == keys::RESIZE) {
            if (!term.too_small()) return;  // the screen has been drawn afresh
            continue;
        }
        if (key != 'q' && key != 'Q' && key != keys::ESC) continue;
        if (may_quit_at_notice(p)) quit_program(p.console);
        show_screen_at_new_size(p.console);
        if (!term.too_small()) return;
    }
}

}  // namespace

void watch_terminal_size(Program& p) {
    Console& con = p.console;
    con.term.set_resize_hook([&con] { show_screen_at_new_size(con); });
    con.wait_for_room = [&p] { wait_for_room(p); };
}
