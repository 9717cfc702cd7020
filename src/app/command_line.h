#pragma once
// The command line. The program takes no arguments, but answers --help, -h and --version, as
// every command-line program does, on standard output and without opening the screen.
#include <optional>
#include <string>

// Where the installed copy keeps its files, as the build chose them.
struct InstalledFiles {
    std::string bank_dir;  // the folder of the installed question.db
    std::string guide;     // the student's guide, readme.faa
};

// Nothing when the program is to run (no arguments); otherwise the exit status, once the
// answer is printed: 0 after the usage or the version, 1 when it could not be written, 2 after
// an error on standard error.
std::optional<int> answer_command_line(int argc, const char* const* argv,
                                       const InstalledFiles& installed);
