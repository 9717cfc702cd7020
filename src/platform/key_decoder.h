#pragma once
// The escape-sequence reader: turns what curses gives into the keys the program knows. Curses
// decodes the sequences its terminfo knows; the rest arrive as an Esc and their bytes, which
// are read whole here and dropped, as are the Alt combinations and the keys no screen uses.
namespace keys {
// The Esc of an escape sequence is followed at once by the rest; a lone Esc by a pause this long.
inline constexpr int ESC_DELAY_MS = 25;
}  // namespace keys

// Where the keys come from.
class KeySource {
public:
    static constexpr int NONE = -1;  // no key within the wait
    // The next key if one arrives within wait_ms (0: only one already there), else NONE.
    virtual int next(int wait_ms) = 0;
    // Gives a key back, to be read next.
    virtual void unread(int key) = 0;

protected:
    ~KeySource() = default;
};

// The program's key that `first` begins, reading the rest of it from `source`, or
// keys::NO_COMMAND when it means nothing here.
int decode_key(int first, KeySource& source);
