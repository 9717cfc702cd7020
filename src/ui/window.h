#pragma once
// The window and console helpers through which every screen is drawn and every key is read.
// Positions are (row, column) on the main window from 0; win_move alone takes the column first.
#include <cstddef>
#include <cstdint>

struct Console;

bool win_move(Console& con, std::int16_t column, std::int16_t row);
void win_clear(Console& con);  // blank screen with the double-line frame
void win_addch(Console& con, char ch);
void win_bold(Console& con, bool on);
// Draws everything since the last win_clear again, at the screen's present size.
void redraw_screen(Console& con);
// Writes a text at the cursor. A newline clears the rest of the row, to the right edge, and
// moves down one row keeping the column.
void win_addstr(Console& con, const char* text);
void win_printf(Console& con, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes nothing when the position lies outside the window.
void win_printf_at(Console& con, std::int16_t row, std::int16_t column, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void write_blanks(Console& con, std::int16_t count);
void draw_status_frame(Console& con);
std::int16_t win_getch(Console& con);
// Reads one edited line into buffer (at most capacity - 1 characters); empty means cancel.
void win_getstr(Console& con, char* buffer, std::size_t capacity);
// Word-wrapped output from (row, column), left of right_column; returns the row below the last
// line. Lines that fall outside the window are not drawn.
std::int16_t wrap_text(Console& con, const char* text, std::int16_t column, std::int16_t row,
                       std::int16_t right_column);
std::int16_t press_any_key(Console& con);
void alert_message(Console& con, const char* text);
// The row, or the last row inside the frame when the screen is too short for it.
std::int16_t lowest_row(const Console& con, std::int16_t row);
// An alert the user acknowledges with a key.
void report(Console& con, const char* message);
// A question on the alert row, answered with Y or N; other keys are ignored, Esc too unless
// `esc_means_no`.
bool ask_yes_no(Console& con, const char* question, bool esc_means_no = false);
