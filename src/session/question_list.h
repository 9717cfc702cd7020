#pragma once
// The side file saved beside a session (NAME.questions): which bank the session was saved from,
// which session file it belongs to, and the numbers of the session's questions, so that the
// session finds its questions again in a bank that has changed since. A small text file:
//
//   skelvane questions 1
//   bank 0123456789abcdef
//   session 0123456789abcdef
//   3001 3017 3102 ...
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct QuestionList {
    std::uint64_t bank = 0;             // bank_fingerprint of the bank the session was saved from
    std::uint64_t session = 0;          // fnv1a of the session file's bytes
    std::vector<std::int16_t> numbers;  // of the entries, in test order
};

// The side file's name for a session file's name.
std::string question_list_name(const std::string& session_name);

std::string encode_question_list(const QuestionList& list);
// None for anything this program did not write.
std::optional<QuestionList> parse_question_list(std::string_view text);
