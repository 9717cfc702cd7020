#pragma once
// Texts made safe and legible for a terminal that is not the program's own screen: what the
// checker and the score report print. No byte of a bank text or a file name reaches the
// terminal as a control byte. In a UTF-8 locale a bank text shows as the program draws it, code
// page 437 turned into Unicode with the control bytes as their PC glyphs; elsewhere it is plain
// ASCII with '?' for every character ASCII cannot show.
#include <string>
#include <string_view>

enum class Charset { utf8, ascii };

// The character set of the locale that setlocale has set.
Charset locale_charset();

// Characters as shown, one element each, so that texts can be cut and padded by what the
// terminal shows rather than by bytes.
using ShownText = std::u32string;

// A bank text, in code page 437.
ShownText shown_bank_text(std::string_view text);
// A file name or an argument, in the encoding of the locale: in UTF-8, a character that is
// not valid UTF-8 or is a control character shows as '?'; in ASCII, every byte outside
// printable ASCII does.
ShownText shown_name(std::string_view name, Charset charset);

// The text as bytes for the terminal: UTF-8, or ASCII with '?' for what ASCII lacks.
std::string encode_shown(const ShownText& text, Charset charset);

// Both steps at once.
std::string printable_bank_text(std::string_view text, Charset charset);
std::string printable_name(std::string_view name, Charset charset);
