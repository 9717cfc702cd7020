// The curses wrapper: the screen's set-up and end, drawing on the main window, key reads, and
// changes of the terminal's size.
#include "platform/terminal.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <vector>

#include "common/cp437.h"
#include "platform/curses_wide.h"
#include "platform/glyphs.h"
#include "platform/key_decoder.h"
#include "platform/keys.h"
#include "platform/resize_signal.h"
#include "platform/signals.h"

static_assert(keys::DOWN == KEY_DOWN && keys::UP == KEY_UP && keys::BACK_TAB == KEY_BTAB);
static_assert(keys::BACKSPACE_KEY == KEY_BACKSPACE && keys::RESIZE == KEY_RESIZE);

namespace {

// A key read wakes this often to look for what a signal started when no read was waiting for it:
// a change of the terminal's size, or a request to end.
constexpr int KEY_WAIT_MS = 200;

bool has_capability(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<char*>(-1) && *value != '\0';
}

bool has_cursor_addressing() {
    return has_capability("cup");
}

bool has_alternate_screen() {
    return has_capability("rmcup");
}

_win_st* make_status_box(_win_st* main_win) {
    return subwin(main_win, StatusBox::rows, StatusBox::cols, StatusBox::row, StatusBox::column);
}

}  // namespace

// The escape-sequence reader's view of the main window's keys.
class Terminal::CursesKeys final : public KeySource {
public:
    explicit CursesKeys(_win_st* win) : win_(win) {}
    int next(int wait_ms) override {
        wtimeout(win_, wait_ms);
        const int key = wgetch(win_);
        wtimeout(win_, KEY_WAIT_MS);
        return key == ERR ? NONE : key;
    }
    void unread(int key) override { ungetch(key); }

private:
    _win_st* win_;
};

Terminal::Terminal() = default;

Terminal::Terminal(const Io& io) : io_(io) {}

Terminal::~Terminal() {
    close();
}

Terminal::OpenResult Terminal::open() {
    std::setlocale(LC_ALL, "");
    // Before the screen library starts, so that it leaves the signal to the program.
    install_resize_handler();
    SCREEN* screen = newterm(io_.type, io_.out, io_.in);
    if (screen == nullptr) return OpenResult::no_screen;
    set_term(screen);
    // Every screen is drawn at fixed places; a terminal that cannot put the cursor anywhere
    // (TERM=dumb) cannot show them.
    if (!has_cursor_addressing()) {
        endwin();
        delscreen(screen);
        return OpenResult::no_screen;
    }
    screen_ = screen;
    nonl();
    raw();
    noecho();
    set_escdelay(keys::ESC_DELAY_MS);

    main_win_ = newwin(0, 0, 0, 0);
    if (main_win_ == nullptr) {
        endwin();
        delscreen(screen);
        screen_ = nullptr;
        return OpenResult::no_window;
    }
    // On a screen too small for the status box the program runs without it.
    status_win_ = make_status_box(main_win_);
    keypad(main_win_, TRUE);
    // All eight bits of a key: a byte of 128 or above must never arrive as its ASCII namesake
    // (0xAF as '/', say) in a typed file name.
    meta(main_win_, TRUE);
    leaveok(main_win_, FALSE);
    nodelay(main_win_, FALSE);
    wtimeout(main_win_, KEY_WAIT_MS);
    define_keys();
    glyphs_ = std::make_unique<GlyphTable>();
    return OpenResult::ok;
}

// Terminals differ in what they send for the cursor keys and Shift-Tab, and terminfo knows only
// one form per terminal; accept the usual ones everywhere.
void Terminal::define_keys() {
    define_key("\033[A", KEY_UP);
    define_key("\033OA", KEY_UP);
    define_key("\033[B", KEY_DOWN);
    define_key("\033OB", KEY_DOWN);
    define_key("\033[Z", KEY_BTAB);
    define_key("\033OM", KEY_ENTER);
}

void Terminal::close() {
    if (main_win_ == nullptr) return;
    std::vector<std::string> last_screen;
    const bool reprint = has_alternate_screen();
    if (reprint) {
        for (int row = 0; row < rows(); ++row) {
            std::string text = row_text(row);
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            last_screen.push_back(text);
        }
    }
    endwin();
    if (reprint) {
        for (const std::string& text : last_screen)
            std::fprintf(io_.out, "%s\n", text.c_str());
        std::fflush(io_.out);
    }
    if (status_win_ != nullptr) delwin(status_win_);
    delwin(main_win_);
    delscreen(static_cast<SCREEN*>(screen_));
    status_win_ = nullptr;
    main_win_ = nullptr;
    screen_ = nullptr;
    glyphs_.reset();
}

int Terminal::rows() const {
    return getmaxy(main_win_);
}
int Terminal::cols() const {
    return getmaxx(main_win_);
}

bool Terminal::move(int row, int col) {
    return wmove(main_win_, row, col) == OK;
}

void Terminal::cursor(int& row, int& col) const {
    getyx(main_win_, row, col);
}

void Terminal::put(std::uint8_t byte) {
    // On the window's last cell the glyph is written and curses reports that the cursor could
    // not advance; the cursor stays, which is what the program expects.
    wadd_wch(main_win_, &(*glyphs_)[byte]);
}

void Terminal::set_bold(bool on) {
    if (on) {
        wattron(main_win_, A_BOLD);
    } else {
        wattroff(main_win_, A_BOLD);
    }
}

void Terminal::clear_to_end_of_row() {
    wclrtoeol(main_win_);
}

// werase, not wclear: the visible result is the same, but the next refresh sends only what
// changed instead of repainting the whole screen.
void Terminal::erase() {
    werase(main_win_);
}

void Terminal::frame() {
    double_frame(main_win_);
}

bool Terminal::frame_status_box() {
    if (status_win_ == nullptr) return false;
    double_frame(status_win_);
    return true;
}

void Terminal::double_frame(_win_st* win) {
    const GlyphTable& g = *glyphs_;
    wborder_set(win, &g[cp437::VERTICAL], &g[cp437::VERTICAL], &g[cp437::HORIZONTAL],
                &g[cp437::HORIZONTAL], &g[cp437::TOP_LEFT], &g[cp437::TOP_RIGHT],
                &g[cp437::BOTTOM_LEFT], &g[cp437::BOTTOM_RIGHT]);
}

void Terminal::refresh() {
    take_new_size();
    wrefresh(main_win_);
}

void Terminal::show_cursor(bool visible) {
    leaveok(main_win_, visible ? FALSE : TRUE);
    curs_set(visible ? 1 : 0);
}

// The next key as curses gives it. A signal that came while the program was busy (during a
// cue, say) ends the wait here.
int Terminal::wait_key() {
    for (;;) {
        if (termination_signal() != 0) throw Terminated{};
        if (take_new_size()) return keys::RESIZE;
        errno = 0;
        const auto started = std::chrono::steady_clock::now();
        const int key = wgetch(main_win_);
        if (key != ERR) return key;
        if (termination_signal() != 0) throw Terminated{};
        if (take_new_size()) return keys::RESIZE;
        if (errno == EINTR) continue;
        // The wait ran its length with no key: look again. A read that fails at once fails
        // forever, for input is gone; waiting on it again would spin.
        if (std::chrono::steady_clock::now() - started >=
            std::chrono::milliseconds(KEY_WAIT_MS / 2))
            continue;
        throw InputClosed{};
    }
}

// Keys that mean nothing to the program are not passed on at all, so that no screen, prompt
// or "press any key" acts on them.
int Terminal::read_key() {
    CursesKeys source(main_win_);
    for (;;) {
        const int key = wait_key();
        if (key == keys::RESIZE) return key;
        const int decoded = decode_key(key, source);
        if (decoded != keys::NO_COMMAND) return decoded;
    }
}

void Terminal::discard_typeahead() {
    flushinp();
}

// What the terminal shows no longer matches what curses last sent, whatever the sizes were in
// between: the windows take the size there is now, the screen is drawn afresh, and the whole of
// it is sent at the next refresh. The status box is made again, or left out when the screen
// has become too small for it.
bool Terminal::take_new_size() {
    if (!take_resize()) return false;
    if (status_win_ != nullptr) delwin(status_win_);
    TerminalSize size{};
    if (terminal_size(fileno(io_.out), size) || terminal_size(fileno(io_.in), size))
        resize_term(size.rows, size.cols);
    wresize(main_win_, LINES, COLS);
    status_win_ = make_status_box(main_win_);
    clearok(curscr, TRUE);
    if (resize_hook_) resize_hook_();
    return true;
}

Terminal::Cell Terminal::cell(int row, int col) const {
    return read_cell(main_win_, row, col);
}

std::string Terminal::row_text(int row) const {
    return read_row(main_win_, row);
}
