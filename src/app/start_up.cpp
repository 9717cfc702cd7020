#include "app/start_up.h"

#include <cstdio>
#include <exception>
#include <string>

#include "app/loading_screen.h"
#include "app/main_menu.h"
#include "app/program.h"
#include "app/program_end.h"
#include "app/rescue.h"
#include "app/size_notice.h"
#include "exam/answering_loop.h"
#include "platform/signals.h"
#include "ui/window.h"

const PlainItem intro_table[] = {
    {' ', 10, 2, "This FAA pilot's written test program is brought", nullptr},
    {' ', 10, 3, "to you courtesy of Talvery - PP-ASEL", nullptr},
    {' ', 10, 4, "and others who have volunteered their efforts", nullptr},
    {' ', 10, 5, "without compensation.", nullptr},
    {' ', 10, 8, "If you have not already done so, please read the", nullptr},
    {' ', 10, 9, "accompanying 'readme.faa' file which came with this program.", nullptr},
    {' ', 10, 10, "No money is solicited, but your help in improving", nullptr},
    {' ', 10, 11, "this program will be appreciated by many.", nullptr},
    {' ', 10, 13, "-Talvery", nullptr},
    {0, 0, 0, nullptr, nullptr},
};

void start_up(Program& p) {
    if (!p.console.term.is_open()) {
        switch (p.console.term.open()) {
            case Terminal::OpenResult::ok:
                break;
            case Terminal::OpenResult::no_screen:
                std::fputs("cannot initialize screen!\n", stderr);
                throw ProgramExit{1};
            case Terminal::OpenResult::no_window:
                throw ProgramExit{1};
        }
    }
    Console& con = p.console;
    watch_terminal_size(p);
    win_clear(con);
    show_screen_table(con, intro_table);
    con.term.refresh();
    // Only now, with the intro on the screen, does the sound device start to open, beside the
    // loading; it is ready long before the first cue.
    con.speaker.warm_up();
    load_question_database(p);
}

namespace {

// A failure of the system under the program (memory, a thread it cannot do without): its
// message where the user will see it, and the end with status 1, as for a start-up failure.
ProgramExit system_failure(Console& con, const std::exception& failure) {
    if (!con.term.is_open()) return {1, std::string("skelvane: ") + failure.what() + "\n"};
    const std::string message = std::string("Cannot go on: ") + failure.what();
    try {
        fatal_error(con, message.c_str());
    } catch (const ProgramExit& end) {
        return end;
    }
}

}  // namespace

int run_program(Program& p) {
    int status = 0;
    std::string after_screen;
    bool terminated = false;
    try {
        start_up(p);
        p.menu_notice = take_rescue_notice(".");
        while (main_menu(p) == 0)
            run_test(p.exam);
        quit_program(p.console);
    } catch (const ProgramExit& end) {
        status = end.status;
        after_screen = end.after_screen;
    } catch (const InputClosed&) {
        status = 1;
    } catch (const Terminated&) {
        status = 1;
        terminated = true;
    } catch (const std::exception& failure) {
        const ProgramExit end = system_failure(p.console, failure);
        status = end.status;
        after_screen = end.after_screen;
    }
    p.console.term.close();
    // Once the screen has ended, so that nothing draws over it.
    std::fputs(after_screen.c_str(), stderr);
    // Outside the signal handler and with the terminal restored: the answers not yet saved go
    // to a rescue file in the current folder.
    if (terminated) rescue_test(p.test, p.bank, ".");
    return status;
}
