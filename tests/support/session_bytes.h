#pragma once
// The bytes of a session file of the bank's questions at these indices, with these choices
// (0 none), each chosen one committed: a saved test for the report's tests to read.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "exam/test_state.h"
#include "session/session_format.h"

inline std::string session_bytes(const std::vector<std::pair<int, int>>& picks) {
    TestState test;
    for (const auto& [index, choice] : picks) {
        test.entries[static_cast<std::size_t>(test.entry_count++)] = {
            record_reference(index), static_cast<std::uint8_t>(choice),
            static_cast<std::uint8_t>(choice != 0 ? ENTRY_COMMITTED : 0)};
    }
    const std::vector<std::uint8_t> bytes = encode_session(test);
    return std::string(bytes.begin(), bytes.end());
}
