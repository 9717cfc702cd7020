#pragma once
// The notice shown instead of the screens while the terminal is too small for them.
struct Program;

// From now on a change of size draws the screen afresh, or the notice when the terminal is too
// small, and every key read waits at the notice until the terminal has grown. Q or Esc at the
// notice quits, asking first when answers would be lost.
void watch_terminal_size(Program& p);
