#include "ui/window.h"

#include <array>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/cp437.h"
#include "common/wrap.h"
#include "platform/keys.h"
#include "ui/console.h"

namespace {

constexpr std::int16_t PROMPT_BLANK_COLUMN = 2;
constexpr std::int16_t PROMPT_BLANK_WIDTH = 70;
constexpr std::int16_t PROMPT_COLUMN = 20;
constexpr std::int16_t ALERT_COLUMN = 10;

// The falling alert: 30 steps from 400 Hz down by 10 Hz, each 20 ms of tone and 10 ms of quiet.
constexpr int ALERT_STEPS = 30;
constexpr int ALERT_FIRST_HZ = 400;
constexpr int ALERT_STEP_HZ = 10;
constexpr int ALERT_TONE_MS = 20;
constexpr int ALERT_GAP_MS = 10;

constexpr std::array<Note, 2 * ALERT_STEPS> alert_tune = [] {
    std::array<Note, 2 * ALERT_STEPS> notes{};
    for (int step = 0; step < ALERT_STEPS; ++step) {
        const auto at = static_cast<std::size_t>(2 * step);
        notes[at] = {ALERT_FIRST_HZ - ALERT_STEP_HZ * step, ALERT_TONE_MS};
        notes[at + 1] = {0, ALERT_GAP_MS};
    }
    return notes;
}();
constexpr Note alert_quiet[] = {{0, 1000}};

void log_step(Console& con, DrawStep::Kind kind, int column = 0, int row = 0) {
    if (con.screen_log.quiet == 0) {
        con.screen_log.steps.push_back(
            {kind, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)});
    }
}

// A step logged whole: what it draws through other helpers is not logged again.
struct WholeStep {
    WholeStep(Console& con, DrawStep::Kind kind, int column = 0, int row = 0)
        : log(con.screen_log) {
        log_step(con, kind, column, row);
        ++log.quiet;
    }
    ~WholeStep() { --log.quiet; }
    ScreenLog& log;
};

bool move_from_bottom(Console& con, std::int16_t column, int rows_above_bottom) {
    WholeStep step(con, DrawStep::move_from_bottom, column, rows_above_bottom);
    return win_move(con, column, static_cast<std::int16_t>(con.term.rows() - rows_above_bottom));
}

void write_bytes(Console& con, const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        win_addch(con, text[i]);
}

__attribute__((format(printf, 2, 0))) void vprint(Console& con, const char* format,
                                                  std::va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    win_addstr(con, text);
}

// The next key for a screen. While the terminal is too small for the screens the notice stands
// in for them; a change of size has already been taken when the terminal reports it.
int next_key(Console& con) {
    for (;;) {
        if (con.wait_for_room && con.term.too_small()) con.wait_for_room();
        const int key = con.term.read_key();
        if (key != keys::RESIZE) return key;
    }
}

// A typed line, echoed from where the cursor stood up to the frame's right edge. A line longer
// than that room shows its end, so that the cursor stays inside the frame too.
class LineEcho {
public:
    explicit LineEcho(Console& con) : con_(con) { con.term.cursor(row_, column_); }

    void show(const char* line, std::size_t length) {
        const int room = con_.term.cols() - 1 - column_;
        const std::size_t fits = room > 1 ? static_cast<std::size_t>(room - 1) : 0;
        const std::size_t visible = length < fits ? length : fits;
        const char* first = line + (length - visible);
        win_move(con_, static_cast<std::int16_t>(column_), static_cast<std::int16_t>(row_));
        write_bytes(con_, first, visible);
        // What is no longer typed, or has moved left, leaves blanks behind it.
        for (std::size_t i = visible; i < shown_; ++i)
            win_addch(con_, ' ');
        shown_ = visible;
        win_move(con_, static_cast<std::int16_t>(column_ + static_cast<int>(visible)),
                 static_cast<std::int16_t>(row_));
    }

private:
    Console& con_;
    int row_ = 0;
    int column_ = 0;
    std::size_t shown_ = 0;  // cells written from the start column
};

}  // namespace

bool win_move(Console& con, std::int16_t column, std::int16_t row) {
    log_step(con, DrawStep::move, column, row);
    const bool inside = row >= 0 && row < con.term.rows() && column >= 0 &&
                        column < con.term.cols() && con.term.move(row, column);
    con.screen_log.detached = !inside;
    return inside;
}

void win_clear(Console& con) {
    if (con.screen_log.quiet == 0) con.screen_log.steps.clear();
    log_step(con, DrawStep::frame);
    con.screen_log.detached = false;
    con.term.erase();
    con.term.frame();
}

void win_bold(Console& con, bool on) {
    log_step(con, DrawStep::bold, on ? 1 : 0);
    con.term.set_bold(on);
}

// On a smaller screen some steps no longer fit: text whose move failed, or that would run past
// the right edge onto the next row, is left out instead of being written somewhere else.
void redraw_screen(Console& con) {
    ++con.screen_log.quiet;
    con.term.erase();
    bool placed = true;
    int line_row = 0;
    auto placed_at = [&](bool moved) {
        placed = moved;
        int column = 0;
        con.term.cursor(line_row, column);
    };
    for (const DrawStep& step : con.screen_log.steps) {
        switch (step.kind) {
            case DrawStep::frame:
                win_clear(con);
                break;
            case DrawStep::status_frame:
                draw_status_frame(con);
                break;
            case DrawStep::move:
                placed_at(win_move(con, step.column, step.row));
                break;
            case DrawStep::move_from_bottom:
                placed_at(move_from_bottom(con, step.column, step.row));
                break;
            case DrawStep::put: {
                int row = 0;
                int column = 0;
                con.term.cursor(row, column);
                if (!placed || row != line_row) break;
                win_addch(con, static_cast<char>(step.column));
                if (step.column == '\n') placed_at(true);
                break;
            }
            case DrawStep::bold:
                win_bold(con, step.column != 0);
                break;
        }
    }
    --con.screen_log.quiet;
    con.term.refresh();
}

void win_addch(Console& con, char ch) {
    log_step(con, DrawStep::put, static_cast<unsigned char>(ch));
    if (con.screen_log.detached) return;
    if (ch != '\n') {
        con.term.put(static_cast<std::uint8_t>(ch));
        return;
    }
    int row = 0;
    int column = 0;
    con.term.cursor(row, column);
    con.term.clear_to_end_of_row();
    con.term.move(row + 1, column);  // on the last row the cursor stays
}

void win_addstr(Console& con, const char* text) {
    write_bytes(con, text, std::strlen(text));
}

void win_printf(Console& con, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    vprint(con, format, args);
    va_end(args);
}

void win_printf_at(Console& con, std::int16_t row, std::int16_t column, const char* format, ...) {
    win_move(con, column, row);
    std::va_list args;
    va_start(args, format);
    vprint(con, format, args);
    va_end(args);
}

void write_blanks(Console& con, std::int16_t count) {
    for (std::int16_t i = 0; i < count; ++i)
        win_addch(con, ' ');
}

void draw_status_frame(Console& con) {
    WholeStep step(con, DrawStep::status_frame);
    if (!con.term.frame_status_box()) return;
    // The box's top and right edges join the screen's frame.
    if (win_move(con, StatusBox::column, StatusBox::row))
        win_addch(con, static_cast<char>(cp437::TOP_JOIN));
    if (win_move(con, StatusBox::column + StatusBox::cols - 1,
                 StatusBox::row + StatusBox::rows - 1))
        win_addch(con, static_cast<char>(cp437::RIGHT_JOIN));
}

std::int16_t win_getch(Console& con) {
    con.term.refresh();
    return static_cast<std::int16_t>(next_key(con));
}

void win_getstr(Console& con, char* buffer, std::size_t capacity) {
    LineEcho echo(con);
    std::size_t length = 0;
    con.term.refresh();
    for (;;) {
        const int key = next_key(con);
        if (key == keys::ENTER || key == keys::LINE_FEED) break;
        if (key == keys::ESC || key == keys::CTRL_U) {
            length = 0;
        } else if (key == keys::BACKSPACE || key == keys::DELETE || key == keys::BACKSPACE_KEY) {
            if (length > 0) --length;
        } else if (key >= 32 && key <= 126 && length + 1 < capacity) {
            buffer[length++] = static_cast<char>(key);
        }
        echo.show(buffer, length);
        con.term.refresh();
        if (key == keys::ESC) break;
    }
    if (capacity > 0) buffer[length] = '\0';
    con.term.refresh();
}

std::int16_t wrap_text(Console& con, const char* text, std::int16_t column, std::int16_t row,
                       std::int16_t right_column) {
    const char* rest = text;
    for (;;) {
        if (row != 0) {
            win_move(con, column, row);
            ++row;
        } else {
            int cursor_row = 0;
            int cursor_column = 0;
            con.term.cursor(cursor_row, cursor_column);
            if (cursor_column < column)
                write_blanks(con, static_cast<std::int16_t>(column - cursor_column));
        }
        const WrapPiece piece = next_wrap_piece(rest, right_column - column);
        write_bytes(con, rest, piece.length);
        if (piece.last) return row;
        rest += piece.resume;
    }
}

std::int16_t press_any_key(Console& con) {
    move_from_bottom(con, PROMPT_BLANK_COLUMN, 2);
    write_blanks(con, PROMPT_BLANK_WIDTH);
    move_from_bottom(con, PROMPT_COLUMN, 2);
    win_addstr(con, "Press any key to continue...");
    return win_getch(con);
}

void alert_message(Console& con, const char* text) {
    // The row inside the frame is cleared first, so that no tail of an earlier message stays.
    move_from_bottom(con, 1, 3);
    write_blanks(con, static_cast<std::int16_t>(con.term.cols() - 2));
    move_from_bottom(con, ALERT_COLUMN, 3);
    win_addstr(con, text);
    con.term.refresh();
    con.speaker.play(con.sound_effects ? Tune(alert_tune) : Tune(alert_quiet));
}

std::int16_t lowest_row(const Console& con, std::int16_t row) {
    const int last_inside = con.term.rows() - 2;
    return static_cast<std::int16_t>(row < last_inside ? row : last_inside);
}

bool ask_yes_no(Console& con, const char* question, bool esc_means_no) {
    alert_message(con, question);
    for (;;) {
        const int key = win_getch(con);
        if (key == keys::ESC && esc_means_no) return false;
        if (key > 255) continue;
        if (std::tolower(key) == 'y') return true;
        if (std::tolower(key) == 'n') return false;
    }
}

void report(Console& con, const char* message) {
    alert_message(con, message);
    press_any_key(con);
}
