#pragma once
// The program's one window on the terminal: the only code that talks to the curses library.
// Everything the program shows is a code page 437 byte at a cell of the main window.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/screen_cells.h"

struct _win_st;
class GlyphTable;

// The status box in the screen's top right corner, framed on its own; its top and right edges
// lie on the screen's frame.
struct StatusBox {
    static constexpr int row = 0;
    static constexpr int column = 62;
    static constexpr int rows = 5;
    static constexpr int cols = 18;
};

// Thrown by a key read when input has gone for good (terminal closed, stdin not a
// terminal, end of a pipe): the program then restores the terminal and ends.
struct InputClosed {};

// The smallest terminal the screens fit.
inline constexpr int MIN_ROWS = 24;
inline constexpr int MIN_COLS = 80;

class Terminal {
public:
    // Where the screen is shown and its keys come from. `type` is the terminfo name; none takes
    // the TERM of the environment.
    struct Io {
        std::FILE* in = stdin;
        std::FILE* out = stdout;
        const char* type = nullptr;
    };
    using Cell = ScreenCell;

    Terminal();  // the user's terminal
    explicit Terminal(const Io& io);
    virtual ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    enum class OpenResult { ok, no_screen, no_window };
    OpenResult open();
    // Ends the screen library. On a terminal with an alternate screen, the last screen is
    // printed again on the normal screen, so that it stays visible after the program ends.
    void close();
    bool is_open() const { return main_win_ != nullptr; }

    int rows() const;
    int cols() const;
    bool too_small() const { return rows() < MIN_ROWS || cols() < MIN_COLS; }

    bool move(int row, int col);
    void cursor(int& row, int& col) const;
    void put(std::uint8_t byte);  // one code page 437 byte at the cursor, which advances
    void set_bold(bool on);
    void clear_to_end_of_row();
    void erase();             // blanks every cell of the main window
    void frame();             // double-line frame on the main window's outermost cells
    bool frame_status_box();  // the same frame on the status box; false if there is none
    // Brings the terminal up to date. A resize since the last look is taken first: the windows
    // take the new size, the resize hook draws the screen afresh, and the whole screen is sent.
    void refresh();
    void show_cursor(bool visible);
    // Blocks until a key the program knows arrives (see keys.h), or returns keys::RESIZE once
    // a change of size has been taken as refresh() takes it. Throws InputClosed and Terminated.
    virtual int read_key();
    // Drops the keys typed so far and not yet read.
    void discard_typeahead();

    // Called when the terminal has changed size, once the windows have taken the new size, to
    // draw the screen afresh.
    void set_resize_hook(std::function<void()> hook) { resize_hook_ = std::move(hook); }

    Cell cell(int row, int col) const;
    std::string row_text(int row) const;  // as UTF-8, trailing blanks kept

private:
    class CursesKeys;
    void define_keys();
    int wait_key();  // the next key as curses gives it, or keys::RESIZE
    bool take_new_size();
    void double_frame(_win_st* win);

    Io io_;
    void* screen_ = nullptr;  // the curses SCREEN
    _win_st* main_win_ = nullptr;
    _win_st* status_win_ = nullptr;
    std::unique_ptr<GlyphTable> glyphs_;  // how each code page 437 byte is shown here
    std::function<void()> resize_hook_;
};
