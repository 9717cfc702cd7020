#include "session/question_list.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

namespace {

constexpr std::string_view FIRST_LINE = "skelvane questions 1\n";
constexpr std::size_t NUMBERS_PER_LINE = 10;

// Reads `key`, a space and a 16-digit hexadecimal value with its line feed from `text`.
bool take_hex_line(std::string_view& text, std::string_view key, std::uint64_t& value) {
    if (text.substr(0, key.size()) != key || text.size() < key.size() + 18) return false;
    const char* start = text.data() + key.size() + 1;
    if (start[-1] != ' ' || start[16] != '\n') return false;
    const auto [end, error] = std::from_chars(start, start + 16, value, 16);
    if (error != std::errc() || end != start + 16) return false;
    text.remove_prefix(key.size() + 18);
    return true;
}

}  // namespace

std::string question_list_name(const std::string& session_name) {
    return session_name + ".questions";
}

std::string encode_question_list(const QuestionList& list) {
    std::string text(FIRST_LINE);
    char line[64];
    std::snprintf(line, sizeof line, "bank %016" PRIx64 "\nsession %016" PRIx64 "\n", list.bank,
                  list.session);
    text += line;
    for (std::size_t i = 0; i < list.numbers.size(); ++i) {
        text += std::to_string(list.numbers[i]);
        text += (i + 1) % NUMBERS_PER_LINE == 0 || i + 1 == list.numbers.size() ? '\n' : ' ';
    }
    return text;
}

std::optional<QuestionList> parse_question_list(std::string_view text) {
    QuestionList list;
    if (text.substr(0, FIRST_LINE.size()) != FIRST_LINE) return std::nullopt;
    text.remove_prefix(FIRST_LINE.size());
    if (!take_hex_line(text, "bank", list.bank) || !take_hex_line(text, "session", list.session))
        return std::nullopt;
    while (!text.empty()) {
        std::int16_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end == text.data() + text.size()) return std::nullopt;
        if (*end != ' ' && *end != '\n') return std::nullopt;
        list.numbers.push_back(number);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    }
    return list;
}
