// The program's clock: the system's steady clock. Built into the program itself, not into the
// platform library, so that each build of the program can name a clock of its own.
#include "platform/clock.h"

Clock& program_clock() {
    // Never destroyed: a sound thread left behind at the end may still hold it.
    static SteadyClock* const clock = new SteadyClock;
    return *clock;
}
