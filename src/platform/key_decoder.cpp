// The escape-sequence reader: what curses gives, as the program's keys.
#include "platform/key_decoder.h"

#include "platform/keys.h"

namespace {

// Curses' code for the keypad's Enter; the main keyboard's Enter is a carriage return.
constexpr int CURSES_KEY_ENTER = 0527;

// The only curses key codes any screen acts on. Home, End, the function keys and the cursor
// keys with Ctrl or Shift, which terminfo may know as keys of their own, mean nothing here.
bool is_known_key_code(int key) {
    return key == keys::DOWN || key == keys::UP || key == keys::BACK_TAB ||
           key == keys::BACKSPACE_KEY;
}

// The rest of a CSI (Esc [) or SS3 (Esc O) sequence: parameter and intermediate bytes, then
// one final byte. The Linux console's F1 to F5 are Esc [ [ and a letter.
void skip_sequence(int introducer, KeySource& source) {
    int c = source.next(keys::ESC_DELAY_MS);
    if (introducer == '[' && c == '[') {
        source.next(keys::ESC_DELAY_MS);
        return;
    }
    while (c >= 0x20 && c <= 0x3F)
        c = source.next(keys::ESC_DELAY_MS);
}

// Curses gives an Esc on its own when what follows matches no key it knows. A lone Esc is
// followed by a pause, for curses has already waited for more; a control sequence it does not
// know, or an Alt combination (Esc and the key), arrives in one piece.
int after_esc(KeySource& source) {
    const int next = source.next(0);
    if (next == KeySource::NONE) return keys::ESC;
    if (next == keys::ESC || next > 255) {
        // A key of its own right after the Esc: both count.
        source.unread(next);
        return keys::ESC;
    }
    if (next == '[' || next == 'O') skip_sequence(next, source);
    return keys::NO_COMMAND;
}

}  // namespace

int decode_key(int first, KeySource& source) {
    if (first == keys::ESC) return after_esc(source);
    if (first == CURSES_KEY_ENTER) return keys::ENTER;
    // Ctrl-Space sends a NUL, which no screen uses.
    if (first == 0) return keys::NO_COMMAND;
    if (first > 255 && !is_known_key_code(first)) return keys::NO_COMMAND;
    return first;
}
