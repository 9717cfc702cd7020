// The command-line parser on its own, against a table with every kind of option the programs
// use: what it makes of each argument, and where it stops.
#include "common/command_line_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Opt { help, version, quiet, bank, last, format };

bool is_count(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos &&
           text != "0";
}

bool is_format(std::string_view text) {
    return text == "tsv" || text == "text";
}

constexpr OptionRow<Opt> table[] = {
    {"--help", "-h", Opt::help, OptionTakes::answer},
    {"--version", {}, Opt::version, OptionTakes::answer},
    {"-q", {}, Opt::quiet},
    {"--bank", {}, Opt::bank, OptionTakes::next, nullptr, "--bank needs a file name"},
    {"--last", {}, Opt::last, OptionTakes::next, is_count, "--last needs a number"},
    {"--format", {}, Opt::format, OptionTakes::joined, is_format},
};

const char* const names[] = {"help", "version", "q", "bank", "last", "format"};

// The line as one text: "refused: WHY", or each option (with "=value" when it has one) and
// then "|" and each operand in brackets, so that an empty operand shows.
std::string described(const std::vector<const char*>& arguments) {
    std::vector<const char*> argv{"program"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const CommandLine<Opt> line =
        read_command_line(static_cast<int>(argv.size()), argv.data(), table);
    if (!line.refusal.empty()) return "refused: " + line.refusal;
    std::string text;
    for (const GivenOption<Opt>& given : line.options) {
        text += names[static_cast<int>(given.meaning)];
        if (!given.value.empty()) text += "=" + given.value;
        text += " ";
    }
    text += "|";
    for (const std::string& operand : line.operands)
        text += " [" + operand + "]";
    return text;
}

}  // namespace

TEST(CommandLineOptions, ReadsEachArgumentByItsRow) {
    struct Case {
        std::vector<const char*> arguments;
        std::string read;
    };
    const Case cases[] = {
        {{}, "|"},
        {{"a", "-q", "b"}, "q | [a] [b]"},
        // "-" is a file by custom, and an empty argument a name the program then reports.
        {{"-", ""}, "| [-] []"},
        {{"-h"}, "help |"},
        {{"--bank", "x.db", "a"}, "bank=x.db | [a]"},
        // A value is the next argument whatever it looks like.
        {{"--bank", "--help"}, "bank=--help |"},
        {{"--bank", "-"}, "bank=- |"},
        {{"--last", "3", "a"}, "last=3 | [a]"},
        {{"--format=tsv"}, "format=tsv |"},
        {{"--format=text", "--format=tsv"}, "format=text format=tsv |"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(described(c.arguments), c.read) << c.read;
}

TEST(CommandLineOptions, RefusesTheFirstFaultAndAnswersTheFirstAnswer) {
    struct Case {
        std::vector<const char*> arguments;
        std::string read;
    };
    const Case cases[] = {
        {{"-x"}, "refused: unknown option -x"},
        {{"a", "--bank"}, "refused: --bank needs a file name"},
        {{"--last"}, "refused: --last needs a number"},
        {{"--last", "0", "a"}, "refused: --last needs a number"},
        {{"--last", "a"}, "refused: --last needs a number"},
        // A joined option is known only by a value it takes.
        {{"--format=xml"}, "refused: unknown option --format=xml"},
        {{"--format="}, "refused: unknown option --format="},
        {{"--format", "tsv"}, "refused: unknown option --format"},
        {{"--formats=tsv"}, "refused: unknown option --formats=tsv"},
        {{"--bank=x.db"}, "refused: unknown option --bank=x.db"},
        {{"--"}, "refused: unknown option --"},
        {{"-qh"}, "refused: unknown option -qh"},
        // The first of a fault and an answer is what the user is told.
        {{"-x", "--help"}, "refused: unknown option -x"},
        {{"--last", "0", "--help"}, "refused: --last needs a number"},
        {{"a", "-q", "--version", "-x", "--help"}, "q version | [a]"},
        {{"--help", "--bank"}, "help |"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(described(c.arguments), c.read) << c.read;
}

TEST(CommandLineOptions, TheLastValueGivenIsTheOneThatHolds) {
    const char* const argv[] = {"program", "--bank", "a.db", "-q", "--bank", "b.db"};
    const CommandLine<Opt> line = read_command_line(6, argv, table);
    EXPECT_TRUE(line.has(Opt::quiet));
    EXPECT_FALSE(line.has(Opt::last));
    EXPECT_EQ(line.value(Opt::bank), "b.db");
    EXPECT_EQ(line.value(Opt::last), "");
}
