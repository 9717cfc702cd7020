// The parts of the command-line parser that do not depend on a program's table.
#include "common/command_line_options.h"

#include <cstdio>

#include "common/printable.h"

bool is_option_argument(std::string_view argument) {
    return argument.size() > 1 && argument[0] == '-';
}

bool joined_value(std::string_view argument, std::string_view name, std::string_view& value) {
    if (argument.size() <= name.size() || !argument.starts_with(name) ||
        argument[name.size()] != '=')
        return false;
    value = argument.substr(name.size() + 1);
    return true;
}

int refuse_command_line(const char* program, std::string_view refusal, const char* synopsis) {
    // The refusal may quote an argument, which must not reach the terminal as control bytes.
    const std::string shown = printable_name(refusal, locale_charset());
    std::fprintf(stderr, "%s: %s\n%s", program, shown.c_str(), synopsis);
    return 2;
}
