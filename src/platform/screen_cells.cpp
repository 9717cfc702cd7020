// Reading back what a window holds, as characters with their boldness and as UTF-8 rows.
#include "platform/screen_cells.h"

#include "common/utf8.h"
#include "platform/curses_wide.h"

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
