#include "platform/terminal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <vector>

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include "common/cp437.h"
#include "platform/keys.h"
#include "platform/signals.h"

static_assert(keys::DOWN == KEY_DOWN && keys::UP == KEY_UP && keys::BACK_TAB == KEY_BTAB);
static_assert(keys::BACKSPACE_KEY == KEY_BACKSPACE && keys::RESIZE == KEY_RESIZE);

struct Terminal::Glyphs {
    cchar_t cell[256];
};

namespace {

// A lone Esc is this program's most used key; curses would otherwise wait a second for the
// rest of an escape sequence.
constexpr int ESC_DELAY_MS = 25;

// A key read wakes this often to look for what a signal started when no read was waiting for it:
// a change of the terminal's size, or a request to end.
constexpr int KEY_WAIT_MS = 200;

bool shows_as_one_cell(char32_t cp) {
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(buf, static_cast<wchar_t>(cp), &state) != static_cast<std::size_t>(-1) &&
           wcwidth(static_cast<wchar_t>(cp)) == 1;
}

// Where the locale cannot show a frame glyph, the terminal's own line drawing is the next best.
const cchar_t* line_drawing_for(std::uint8_t byte) {
    switch (byte) {
        case cp437::VERTICAL:
            return WACS_VLINE;
        case cp437::HORIZONTAL:
            return WACS_HLINE;
        case cp437::TOP_LEFT:
            return WACS_ULCORNER;
        case cp437::TOP_RIGHT:
            return WACS_URCORNER;
        case cp437::BOTTOM_LEFT:
            return WACS_LLCORNER;
        case cp437::BOTTOM_RIGHT:
            return WACS_LRCORNER;
        case cp437::TOP_JOIN:
            return WACS_TTEE;
        case cp437::RIGHT_JOIN:
            return WACS_RTEE;
        default:
            return nullptr;
    }
}

void build_glyphs(cchar_t (&cell)[256]) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const char32_t cp = cp437::to_unicode(byte);
        if (cp < 127 || shows_as_one_cell(cp)) {
            const wchar_t text[2] = {static_cast<wchar_t>(cp), 0};
            setcchar(&cell[b], text, A_NORMAL, 0, nullptr);
        } else if (const cchar_t* line = line_drawing_for(byte)) {
            cell[b] = *line;
        } else {
            const wchar_t text[2] = {L'?', 0};
            setcchar(&cell[b], text, A_NORMAL, 0, nullptr);
        }
    }
}

bool has_capability(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    return value != nullptr && value != reinterpret_cast<char*>(-1) && *value != '\0';
}

bool has_cursor_addressing() {
    return has_capability("cup");
}

bool has_alternate_screen() {
    return has_capability("rmcup");
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

Terminal::Terminal() = default;

Terminal::Terminal(const TestIo& io) : io_(io), test_(true) {}

Terminal::~Terminal() {
    close();
}

Terminal::OpenResult Terminal::open() {
    std::setlocale(LC_ALL, "");
    // Before the screen library starts, so that it leaves these signals to the program.
    if (!test_) install_termination_handlers();
    if (!test_ && isatty(STDIN_FILENO) == 0) return OpenResult::not_a_terminal;
    // The test terminal is an xterm whatever the environment says, at the size asked for.
    SCREEN* screen = test_ ? newterm("xterm", io_.out, io_.in) : newterm(nullptr, stdout, stdin);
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
    if (test_) resize_term(io_.rows, io_.cols);
    nonl();
    raw();
    noecho();
    set_escdelay(ESC_DELAY_MS);

    main_win_ = newwin(0, 0, 0, 0);
    if (main_win_ == nullptr) {
        endwin();
        delscreen(screen);
        screen_ = nullptr;
        return OpenResult::no_window;
    }
    // On a screen too small for the status box the program runs without it.
    status_win_ =
        subwin(main_win_, StatusBox::rows, StatusBox::cols, StatusBox::row, StatusBox::column);
    keypad(main_win_, TRUE);
    // All eight bits of a key: a byte of 128 or above must never arrive as its ASCII namesake
    // (0xAF as '/', say) in a typed file name.
    meta(main_win_, TRUE);
    leaveok(main_win_, FALSE);
    nodelay(main_win_, FALSE);
    wtimeout(main_win_, KEY_WAIT_MS);
    define_keys();
    glyphs_ = std::make_unique<Glyphs>();
    build_glyphs(glyphs_->cell);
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
    const bool reprint = !test_ && has_alternate_screen();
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
            std::printf("%s\n", text.c_str());
        std::fflush(stdout);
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
    wadd_wch(main_win_, &glyphs_->cell[byte]);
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
    const cchar_t* g = glyphs_->cell;
    wborder_set(win, &g[cp437::VERTICAL], &g[cp437::VERTICAL], &g[cp437::HORIZONTAL],
                &g[cp437::HORIZONTAL], &g[cp437::TOP_LEFT], &g[cp437::TOP_RIGHT],
                &g[cp437::BOTTOM_LEFT], &g[cp437::BOTTOM_RIGHT]);
}

void Terminal::refresh() {
    wrefresh(main_win_);
}

void Terminal::show_cursor(bool visible) {
    leaveok(main_win_, visible ? FALSE : TRUE);
    curs_set(visible ? 1 : 0);
}

// The next key as curses gives it. A signal that came while the program was busy (during a
// cue, say) ends it here.
int Terminal::wait_key() {
    for (;;) {
        if (termination_signal() != 0) throw Terminated{};
        errno = 0;
        const auto started = std::chrono::steady_clock::now();
        const int key = wgetch(main_win_);
        if (key != ERR) return key;
        if (termination_signal() != 0) throw Terminated{};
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
    if (key_hook_) key_hook_();
    for (;;) {
        if (too_small()) {
            wait_for_room();
            continue;
        }
        int key = wait_key();
        if (key == KEY_RESIZE) {
            take_new_size();
            continue;
        }
        if (key == KEY_ENTER) return keys::ENTER;
        if (key == keys::ESC) key = read_after_esc();
        if (key != keys::NO_COMMAND) return key;
    }
}

void Terminal::discard_typeahead() {
    flushinp();
}

int Terminal::read_pending(int wait_ms) {
    wtimeout(main_win_, wait_ms);
    const int key = wgetch(main_win_);
    wtimeout(main_win_, KEY_WAIT_MS);
    return key;
}

// Curses gives an Esc on its own when what follows matches no key it knows. A lone Esc is
// followed by a pause, for curses has already waited ESC_DELAY_MS for more; a control sequence
// it does not know, or an Alt combination (Esc and the key), arrives in one piece.
int Terminal::read_after_esc() {
    const int next = read_pending(0);
    if (next == ERR) return keys::ESC;
    if (next == keys::ESC || next > 255) {
        // A key of its own right after the Esc: both count.
        ungetch(next);
        return keys::ESC;
    }
    if (next == '[' || next == 'O') skip_sequence(next);
    return keys::NO_COMMAND;
}

// The rest of a CSI (Esc [) or SS3 (Esc O) sequence: parameter and intermediate bytes, then
// one final byte. The Linux console's F1 to F5 are Esc [ [ and a letter.
void Terminal::skip_sequence(int introducer) {
    int c = read_pending(ESC_DELAY_MS);
    if (introducer == '[' && c == '[') {
        read_pending(ESC_DELAY_MS);
        return;
    }
    while (c >= 0x20 && c <= 0x3F)
        c = read_pending(ESC_DELAY_MS);
}

bool Terminal::too_small() const {
    return rows() < MIN_ROWS || cols() < MIN_COLS;
}

// The screen stays as it was drawn, behind the notice, and comes back whole once the terminal
// is large enough again.
void Terminal::wait_for_room() {
    show_size_notice();
    for (;;) {
        const int key = wait_key();
        if (key == KEY_RESIZE) {
            take_new_size();
            if (!too_small()) return;
            show_size_notice();
        } else if (key == 'q' || key == 'Q' ||
                   (key == keys::ESC && read_after_esc() == keys::ESC)) {
            throw QuitRequested{};
        }
    }
}

void Terminal::show_size_notice() {
    char size[64];
    std::snprintf(size, sizeof size, "This terminal is %dx%d.", cols(), rows());
    char needed[64];
    std::snprintf(needed, sizeof needed, "Skelvane needs %dx%d.", MIN_COLS, MIN_ROWS);
    const char* const notice[] = {size, needed, "Enlarge it, or press Q to quit."};
    werase(main_win_);
    const int top = rows() / 2 - 1;
    for (int i = 0; i < 3; ++i) {
        const int length = static_cast<int>(std::strlen(notice[i]));
        mvwaddstr(main_win_, top + i, std::max(0, (cols() - length) / 2), notice[i]);
    }
    wrefresh(main_win_);
}

// The status box is made again, or left out when the screen has become too small for it.
void Terminal::take_new_size() {
    if (status_win_ != nullptr) delwin(status_win_);
    wresize(main_win_, LINES, COLS);
    status_win_ =
        subwin(main_win_, StatusBox::rows, StatusBox::cols, StatusBox::row, StatusBox::column);
    if (resize_hook_) resize_hook_();
}

Terminal::Cell Terminal::cell(int row, int col) const {
    int y = 0;
    int x = 0;
    getyx(main_win_, y, x);
    cchar_t cc;
    Cell result{U' ', false};
    if (mvwin_wch(main_win_, row, col, &cc) == OK) {
        wchar_t text[CCHARW_MAX + 1] = {};
        attr_t attrs = 0;
        short pair = 0;
        getcchar(&cc, text, &attrs, &pair, nullptr);
        char32_t ch = static_cast<char32_t>(text[0]);
        // A line-drawing cell of a terminal that cannot show the frame glyphs reads as a letter;
        // as text, the nearest ASCII serves.
        if ((attrs & A_ALTCHARSET) != 0) ch = ch == 'q' ? U'-' : ch == 'x' ? U'|' : U'+';
        result = {ch, (attrs & A_BOLD) != 0};
    }
    wmove(main_win_, y, x);
    return result;
}

std::string Terminal::row_text(int row) const {
    std::string text;
    for (int col = 0; col < cols(); ++col)
        append_utf8(text, cell(row, col).ch);
    return text;
}
