#pragma once
// Code page 437, the single-byte character set of the program's texts and frames.
#include <cstdint>

namespace cp437 {

// The Unicode code point of a code page 437 byte. Byte 0 maps to a space.
char32_t to_unicode(std::uint8_t byte);

// Frame glyphs, as code page 437 bytes.
inline constexpr std::uint8_t VERTICAL = 186;      // ║
inline constexpr std::uint8_t HORIZONTAL = 205;    // ═
inline constexpr std::uint8_t TOP_LEFT = 201;      // ╔
inline constexpr std::uint8_t TOP_RIGHT = 187;     // ╗
inline constexpr std::uint8_t BOTTOM_RIGHT = 188;  // ╝
inline constexpr std::uint8_t BOTTOM_LEFT = 200;   // ╚
inline constexpr std::uint8_t TOP_JOIN = 203;      // ╦
inline constexpr std::uint8_t RIGHT_JOIN = 185;    // ╣

}  // namespace cp437
