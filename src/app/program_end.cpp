// The farewell and a fatal error: the last screen work before ProgramExit carries the end out.
#include "app/program_end.h"

#include <cstdint>
#include <string>

#include "ui/console.h"
#include "ui/window.h"

const PlainItem farewell_table[] = {
    {' ', 10, 12, "Out of the clear blue of the Western Sky, it's...", nullptr},
    {' ', 10, 14, "Nah, just another flying nerd.", nullptr},
    {' ', 10, 16, "Good luck and happy flying!", nullptr},
    {0, 0, 0, nullptr, nullptr},
};

namespace {

constexpr std::int16_t FATAL_ROW = 22;
constexpr std::int16_t FATAL_COLUMN = 10;

// Whether a text fits whole on its row inside the frame: a short screen has no row 22 there,
// and the frame's bottom edge is not a row to write on.
bool fits_inside_frame(const Console& con, int row, int column, std::size_t length) {
    const int last_row = con.term.rows() - 2;
    const int last_column = con.term.cols() - 2;
    return row <= last_row && column + static_cast<int>(length) - 1 <= last_column;
}

std::string without_final_newline(const char* message) {
    std::string text = message;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

void quit_program(Console& con) {
    show_screen_table(con, farewell_table);
    con.term.refresh();
    throw ProgramExit{0};
}

void fatal_error(Console& con, const char* message, const FatalDetail& detail) {
    const std::string text = without_final_newline(message);
    const bool fits = fits_inside_frame(con, FATAL_ROW, FATAL_COLUMN, text.size());
    // The message is written as it is: a newline at its end clears the rest of the row.
    if (fits) win_printf_at(con, FATAL_ROW, FATAL_COLUMN, "%s", message);
    con.term.refresh();
    if (fits && detail.shown_whole) throw ProgramExit{1};
    throw ProgramExit{1, detail.lines + text + "\n"};
}
