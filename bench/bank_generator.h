#pragma once
// A question bank as large as the program holds: 900 questions, every text at its limit.
#include <random>
#include <string>

inline std::string words_of_length(std::mt19937& random, std::size_t length) {
    std::string text;
    while (text.size() < length) {
        if (!text.empty()) text += ' ';
        const int letters = 3 + static_cast<int>(random() % 7);
        for (int i = 0; i < letters; ++i)
            text += static_cast<char>('a' + random() % 26);
    }
    text.resize(length);
    if (text.back() == ' ') text.back() = 'x';
    return text;
}

inline std::string largest_bank() {
    std::mt19937 random(900);
    std::string bank = "# a generated bank of the largest size the program holds\n";
    for (int i = 0; i < 900; ++i) {
        // Appended piece by piece: a chain of + here trips a false -Wrestrict in g++ 12.
        bank += std::to_string(3000 + i);
        bank += '|';
        bank += static_cast<char>('A' + i % 3);
        for (int t = 0; t < 7; ++t) {
            bank += '|';
            bank += words_of_length(random, t == 0 ? 599 : 199);
        }
        bank += '\n';
    }
    return bank;
}
