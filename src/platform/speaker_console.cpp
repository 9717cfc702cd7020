// The PC speaker of a virtual console, one KIOCSOUND request a note.
#include "platform/speaker_console.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include <utility>

namespace {

// The clock of the PC's interval timer, which divides it down to the tone.
constexpr long TIMER_HZ = 1193180;

}  // namespace

int system_console_ioctl(int fd, unsigned long request, unsigned long arg) {
    return ::ioctl(fd, request, arg);
}

int find_console(const ConsoleIoctl& ioctl) {
    for (const int fd : {0, 1}) {
        char keyboard_type = 0;
        if (ioctl(fd, KDGKBTYPE, reinterpret_cast<unsigned long>(&keyboard_type)) == 0) return fd;
    }
    return -1;
}

ConsoleSpeaker::ConsoleSpeaker(int fd, Clock& clock, ConsoleIoctl ioctl)
    : fd_(fd), clock_(clock), ioctl_(std::move(ioctl)) {}

ConsoleSpeaker::~ConsoleSpeaker() {
    ioctl_(fd_, KIOCSOUND, 0);
}

void ConsoleSpeaker::play(Tune tune) {
    pace_tune(clock_, tune, [this](int hz) { sound(hz); });
    sound(0);
}

void ConsoleSpeaker::sound(int hz) {
    hz = hz > 0 ? hz : 0;
    if (hz == sounding_hz_) return;
    sounding_hz_ = hz;
    // A count of 0 is the kernel's silence, which is also what a tone of no hertz means.
    const unsigned long count = hz > 0 ? static_cast<unsigned long>(TIMER_HZ / hz) : 0;
    ioctl_(fd_, KIOCSOUND, count);
}
