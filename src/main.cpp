// The entry point: answers the command line, seeds the draw, makes the terminal and the
// speaker, points the program at its question bank and runs it.
#include <cstdlib>
#include <ctime>

#include "app/command_line.h"
#include "app/program.h"
#include "app/start_up.h"
#include "common/database_path.h"
#include "platform/clock.h"
#include "platform/signals.h"
#include "platform/speaker.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
    // Where the build installs the bank and the guide; the test builds name folders of their own.
    const InstalledFiles installed{SKELVANE_DATA_DIR, SKELVANE_DOC_DIR "/readme.faa"};
    if (const auto answered = answer_command_line(argc, argv, installed)) return *answered;

    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Terminal terminal;
    auto speaker = program_speaker(program_clock());
    Program program(terminal, *speaker);
    const std::string database = database_path(installed.bank_dir);
    program.database_name = database.c_str();
    const int status = run_program(program);
    if (termination_signal() != 0) {
        speaker.reset();  // the sound device is let go of properly before the signal ends us
        end_by_signal(termination_signal());
    }
    return status;
}
