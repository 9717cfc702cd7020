#pragma once
// A program's command line read against its table of options, the one parser of skelvane,
// skelvane-check and skelvane-report. Each row gives an option's names, what it takes and what
// it means to the program; an argument that is no option is an operand. The arguments are read
// in order up to the first fault or the first option the program answers at once (--help,
// --version), so that whichever of the two comes first is what the user is told.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class OptionTakes : std::uint8_t {
    nothing,  // a flag: given or not
    next,     // the argument after it, whatever it holds, "--bank FILE"
    joined,   // what follows '=' in the same argument, "--format=tsv"
    answer,   // nothing, and nothing after it is read: the program answers it and ends
};

template <class Meaning>
struct OptionRow {
    std::string_view name;
    std::string_view other_name;  // a second spelling ("-h" beside "--help"), or empty
    Meaning meaning;
    OptionTakes takes = OptionTakes::nothing;
    // Whether a value is one the option takes; any value is when null. A joined value it does
    // not take leaves the whole argument unknown, as no option of that spelling exists.
    bool (*accepts)(std::string_view value) = nullptr;
    // The refusal when the next argument is missing or not taken.
    std::string_view bad_value = {};
};

template <class Meaning>
struct GivenOption {
    Meaning meaning;
    std::string value;  // empty for a flag
};

template <class Meaning>
struct CommandLine {
    std::vector<GivenOption<Meaning>> options;  // in the order given
    std::vector<std::string> operands;          // in the order given
    std::string refusal;  // what is wrong with the line ("unknown option -x"), or empty

    bool has(Meaning meaning) const { return last(meaning) != nullptr; }
    // The value given last, as a later option overrides an earlier one; empty when none.
    std::string value(Meaning meaning) const {
        const GivenOption<Meaning>* given = last(meaning);
        return given != nullptr ? given->value : std::string();
    }

private:
    const GivenOption<Meaning>* last(Meaning meaning) const {
        for (auto it = options.rbegin(); it != options.rend(); ++it) {
            if (it->meaning == meaning) return &*it;
        }
        return nullptr;
    }
};

// Whether the argument reads as an option: "-" alone names standard input or a file, by
// custom, and is an operand.
bool is_option_argument(std::string_view argument);

// The value of `argument` for a row that takes it joined, "--name=value"; false when the
// argument is not of that spelling.
bool joined_value(std::string_view argument, std::string_view name, std::string_view& value);

// The row that names `argument`, and in `value` what it holds joined; null when none does.
template <class Meaning>
const OptionRow<Meaning>* option_row(std::span<const OptionRow<Meaning>> table,
                                     std::string_view argument, std::string_view& value) {
    for (const OptionRow<Meaning>& row : table) {
        if (row.takes == OptionTakes::joined) {
            if (joined_value(argument, row.name, value) &&
                (row.accepts == nullptr || row.accepts(value)))
                return &row;
        } else if (argument == row.name ||
                   (!row.other_name.empty() && argument == row.other_name)) {
            return &row;
        }
    }
    return nullptr;
}

// The arguments after the program's name, read against `table`.
template <class Meaning>
CommandLine<Meaning> read_command_line(int argc, const char* const* argv,
                                       std::span<const OptionRow<Meaning>> table) {
    CommandLine<Meaning> line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!is_option_argument(argument)) {
            line.operands.emplace_back(argument);
            continue;
        }
        std::string_view value;
        const OptionRow<Meaning>* row = option_row(table, argument, value);
        if (row == nullptr) {
            line.refusal = "unknown option " + std::string(argument);
            return line;
        }
        if (row->takes == OptionTakes::next) {
            if (++i == argc || (row->accepts != nullptr && !row->accepts(argv[i]))) {
                line.refusal = row->bad_value;
                return line;
            }
            value = argv[i];
        }
        line.options.push_back({row->meaning, std::string(value)});
        if (row->takes == OptionTakes::answer) return line;
    }
    return line;
}

template <class Meaning, std::size_t N>
CommandLine<Meaning> read_command_line(int argc, const char* const* argv,
                                       const OptionRow<Meaning> (&table)[N]) {
    return read_command_line(argc, argv, std::span<const OptionRow<Meaning>>(table));
}

// Says `refusal` on standard error after the program's name, as a printable text, then the
// synopsis; the status of a bad command line, 2.
int refuse_command_line(const char* program, std::string_view refusal, const char* synopsis);
