#pragma once
// How each code page 437 byte is shown on this terminal, in its locale.
#include <cstdint>

#include "platform/curses_wide.h"

class GlyphTable {
public:
    GlyphTable();  // for the locale in force, which must be set first
    const cchar_t& operator[](std::uint8_t byte) const { return cell_[byte]; }

private:
    cchar_t cell_[256];
};
