#include "app/command_line.h"

#include <cstdio>
#include <string_view>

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

int refuse(const char* what, std::string_view arg) {
    std::fprintf(stderr, "skelvane: %s %.*s\n%s", what, static_cast<int>(arg.size()), arg.data(),
                 SYNOPSIS);
    return 2;
}

bool is_option(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-';
}

}  // namespace

std::optional<int> answer_command_line(int argc, const char* const* argv,
                                       const InstalledFiles& installed) {
    // Options first, in order, as skelvane-check reads them; the program takes no file.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!is_option(arg)) continue;
        if (arg == "--help" || arg == "-h") {
            print_usage(installed);
            return standard_output_written("skelvane") ? 0 : 1;
        }
        if (arg == "--version") {
            std::puts("skelvane " SKELVANE_VERSION);
            return standard_output_written("skelvane") ? 0 : 1;
        }
        return refuse("unknown option", arg);
    }
    if (argc > 1) return refuse("unexpected argument", argv[1]);
    return std::nullopt;
}
