// Reading back what a window holds, as characters with their boldness and as UTF-8 rows.
#include "platform/screen_cells.h"

#include "platform/curses_wide.h"

namespace {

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

ScreenCell read_cell(_win_st* win, int row, int col) {
    int y = 0;
    int x = 0;
    getyx(win, y, x);
    cchar_t cc;
    ScreenCell result{U' ', false};
    if (mvwin_wch(win, row, col, &cc) == OK) {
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
    wmove(win, y, x);
    return result;
}

std::string read_row(_win_st* win, int row) {
    std::string text;
    for (int col = 0; col < getmaxx(win); ++col)
        append_utf8(text, read_cell(win, row, col).ch);
    return text;
}
