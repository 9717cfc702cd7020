#pragma once
// The PC speaker of a Linux virtual console: the kernel sounds a tone until told otherwise, so
// each note is one ioctl at its moment and the waits between are the program's own.
#include <functional>

#include "platform/speaker.h"

// How the console is reached: ioctl(fd, request, arg). Tests record the calls instead.
using ConsoleIoctl = std::function<int(int fd, unsigned long request, unsigned long arg)>;
int system_console_ioctl(int fd, unsigned long request, unsigned long arg);

// The program's terminal if it is a virtual console: stdin, else stdout, else -1. A pty or a
// pipe refuses the keyboard-type request that every console answers.
int find_console(const ConsoleIoctl& ioctl = system_console_ioctl);

class ConsoleSpeaker final : public Speaker {
public:
    ConsoleSpeaker(int fd, Clock& clock, ConsoleIoctl ioctl = system_console_ioctl);
    // The kernel keeps a tone sounding after the program has gone, so the last word is silence.
    ~ConsoleSpeaker() override;
    ConsoleSpeaker(const ConsoleSpeaker&) = delete;
    ConsoleSpeaker& operator=(const ConsoleSpeaker&) = delete;

    void play(Tune tune) override;

private:
    // Asks the kernel only for a change of pitch: a pause with nothing sounding asks nothing.
    void sound(int hz);

    int fd_;
    Clock& clock_;
    ConsoleIoctl ioctl_;
    int sounding_hz_ = 0;
};
