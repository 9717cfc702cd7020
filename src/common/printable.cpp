#include "common/printable.h"

#include <langinfo.h>

#include <cstdint>
#include <cstring>

#include "common/cp437.h"
#include "common/utf8.h"

namespace {

constexpr char32_t STAND_IN = U'?';

bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The character that starts at `at`, moving past it; STAND_IN for a sequence that is not
// UTF-8 (overlong, a surrogate, past U+10FFFF, cut short), which moves past one byte only.
char32_t next_utf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || lead > 0xF4 || at + static_cast<std::size_t>(extra) >= text.size()) {
        ++at;
        return STAND_IN;
    }
    char32_t c = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return STAND_IN;
        }
        c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t lowest[] = {0, 0x80, 0x800, 0x10000};
    if (c < lowest[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
        ++at;
        return STAND_IN;
    }
    at += static_cast<std::size_t>(extra) + 1;
    return c;
}

}  // namespace

Charset locale_charset() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? Charset::utf8 : Charset::ascii;
}

ShownText shown_bank_text(std::string_view text) {
    ShownText shown;
    shown.reserve(text.size());
    for (const char byte : text)
        shown += cp437::to_unicode(static_cast<std::uint8_t>(byte));
    return shown;
}

ShownText shown_name(std::string_view name, Charset charset) {
    ShownText shown;
    for (std::size_t at = 0; at < name.size();) {
        char32_t c = STAND_IN;
        if (charset == Charset::utf8) {
            c = next_utf8(name, at);
        } else {
            c = static_cast<std::uint8_t>(name[at++]);
        }
        shown += is_control(c) || (charset == Charset::ascii && c >= 0x80) ? STAND_IN : c;
    }
    return shown;
}

std::string encode_shown(const ShownText& text, Charset charset) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        if (charset == Charset::utf8) {
            append_utf8(out, c);
        } else {
            out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
        }
    }
    return out;
}

std::string printable_bank_text(std::string_view text, Charset charset) {
    return encode_shown(shown_bank_text(text), charset);
}

std::string printable_name(std::string_view name, Charset charset) {
    return encode_shown(shown_name(name, charset), charset);
}
