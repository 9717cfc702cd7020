#pragma once
// FNV-1a over 64 bits: a cheap fingerprint that tells two sets of bytes apart (not a defence
// against anyone who makes them collide on purpose).
#include <cstddef>
#include <cstdint>

inline constexpr std::uint64_t FNV1A_START = 0xcbf29ce484222325ULL;

// Goes on from `hash`, so that bytes held in several pieces hash as if they were one.
inline std::uint64_t fnv1a(const void* bytes, std::size_t length,
                           std::uint64_t hash = FNV1A_START) {
    const auto* at = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t i = 0; i < length; ++i) {
        hash ^= at[i];
        hash *= 0x100000001b3ULL;
    }
    return hash;
}
