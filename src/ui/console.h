#pragma once
// What every screen draws on and sounds through: the terminal, the speaker, the record of what
// the screen shows, and whether the cues and alerts sound.
#include <functional>

#include "platform/speaker.h"
#include "platform/terminal.h"
#include "ui/screen_log.h"

struct Console {
    Console(Terminal& terminal, Speaker& sound) : term(terminal), speaker(sound) {}

    Terminal& term;
    Speaker& speaker;
    ScreenLog screen_log;
    // Sound effects: off, cues and alerts keep their pauses but make no sound.
    bool sound_effects = true;
    // What a key read does first while the terminal is too small for the screens: the program's
    // notice, which returns once the terminal has grown. Unset, keys are read as they come.
    std::function<void()> wait_for_room;
};
