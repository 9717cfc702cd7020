// How each code page 437 byte is shown on this terminal: its Unicode character where the
// locale can show it in one cell, else the terminal's line drawing or a question mark.
#include "platform/glyphs.h"

#include <climits>
#include <cwchar>

#include "common/cp437.h"

namespace {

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

void set_text(cchar_t& cell, wchar_t ch) {
    const wchar_t text[2] = {ch, 0};
    setcchar(&cell, text, A_NORMAL, 0, nullptr);
}

}  // namespace

GlyphTable::GlyphTable() : cell_{} {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const char32_t cp = cp437::to_unicode(byte);
        if (cp < 127 || shows_as_one_cell(cp)) {
            set_text(cell_[b], static_cast<wchar_t>(cp));
        } else if (const cchar_t* line = line_drawing_for(byte)) {
            cell_[b] = *line;
        } else {
            set_text(cell_[b], L'?');
        }
    }
}
