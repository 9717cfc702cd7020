// The program's command line: its table of options, the usage and the version it answers.
#include "app/command_line.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "common/command_line_options.h"
#include "common/standard_output.h"

namespace {

constexpr const char* SYNOPSIS = "Usage: skelvane [-h | --help | --version]\n";

// The usage, laid out as skelvane-check's.
void print_usage(const InstalledFiles& installed) {
    std::fputs(SYNOPSIS, stdout);
    std::printf(
        "Drills the FAA private pilot knowledge test, full screen in the terminal.\n"
        "Reads question.db in the current directory, else the installed bank,\n"
        "  %s/question.db\n"
        "and saves sessions in the current directory.\n"
        "\n"
        "Keys: at the main menu the bright letter runs its command (A answer the\n"
        "questions, T score the test, P peek at the score, S select a new set, V save,\n"
        "L load, W working set, N number of questions, D display answers, E sound\n"
        "effects, H help, Q or Esc quit, asking first when answers are not saved);\n"
        "while answering, A, B, C or 1, 2, 3 choose, Enter, Tab, + or\n"
        "Down go to the next question, -, Shift-Tab or Up to the previous one, G to the\n"
        "first unanswered one, M to the next missed one, H shows the help pages, and\n"
        "Esc or Q returns to the menu.\n"
        "\n"
        "  -h, --help  show this help and exit\n"
        "  --version   show the version and exit\n"
        "\n"
        "Exit status: 0 after quitting, 1 when the screen or the question bank fails\n"
        "or input ends, 2 for a bad argument.\n"
        "More in skelvane(1) and in the student's guide,\n"
        "  %s\n",
        installed.bank_dir.c_str(), installed.guide.c_str());
}

enum class Option : std::uint8_t { help, version };

constexpr OptionRow<Option> option_table[] = {
    {"--help", "-h", Option::help, OptionTakes::answer},
    {"--version", {}, Option::version, OptionTakes::answer},
};

int refuse(std::string_view refusal) {
    // The refusal may quote an argument in the user's own encoding; the screen has not set the
    // locale yet.
    std::setlocale(LC_CTYPE, "");
    return refuse_command_line("skelvane", refusal, SYNOPSIS);
}

}  // namespace

std::optional<int> answer_command_line(int argc, const char* const* argv,
                                       const InstalledFiles& installed) {
    const CommandLine<Option> line = read_command_line(argc, argv, option_table);
    if (!line.refusal.empty()) return refuse(line.refusal);
    if (line.has(Option::help)) {
        print_usage(installed);
        return standard_output_written("skelvane") ? 0 : 1;
    }
    if (line.has(Option::version)) {
        std::puts("skelvane " SKELVANE_VERSION);
        return standard_output_written("skelvane") ? 0 : 1;
    }
    // The program takes no file: its bank and its sessions are found by name.
    if (!line.operands.empty()) return refuse("unexpected argument " + line.operands.front());
    return std::nullopt;
}
