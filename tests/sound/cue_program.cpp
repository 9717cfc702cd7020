#include "cue_program.h"

#include <cstdlib>
#include <stdexcept>

#include "exam/settings.h"

namespace {

std::FILE* no_keys() {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) throw std::runtime_error("tmpfile");
    return file;
}

}  // namespace

CueProgram::CueProgram(Speaker& speaker, bool sound_on)
    : in_((setenv("LC_ALL", "C.UTF-8", 1), no_keys())),
      out_(std::fopen("/dev/null", "w")),
      terminal_(in_, out_),
      program_(terminal_, speaker) {
    if (terminal_.open() != Terminal::OpenResult::ok) throw std::runtime_error("test terminal");
    program_.database_name = nullptr;
    program_.console.sound_effects = sound_on;
}

CueProgram::~CueProgram() {
    terminal_.close();
    std::fclose(in_);
    std::fclose(out_);
}
