#pragma once
// Key codes as the terminal layer delivers them: a character's code for ordinary keys,
// the curses key code (above 255) for cursor and function keys.

namespace keys {

inline constexpr int CTRL_U = 21;
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int LINE_FEED = 10;
inline constexpr int ENTER = 13;  // input translation is off, so Enter is a carriage return
inline constexpr int ESC = 27;
inline constexpr int DELETE = 127;

inline constexpr int DOWN = 258;  // the curses KEY_DOWN, KEY_UP, KEY_BACKSPACE, KEY_BTAB
inline constexpr int UP = 259;
inline constexpr int BACKSPACE_KEY = 263;
inline constexpr int BACK_TAB = 353;
// Not a key: the terminal has changed size, and the screen has been drawn afresh.
inline constexpr int RESIZE = 410;
// A key that means nothing to the program, never passed on: a control sequence curses does not
// know, or knows as a key no screen uses (Home, Ctrl-Up, Shift-F1), an Alt combination, or
// Ctrl-Space's NUL. Read whole, so that none of its bytes arrives as a key of its own.
inline constexpr int NO_COMMAND = 0x1000;

}  // namespace keys
