#pragma once

#include <cstdint>
#include <string_view>

namespace sfxgen {

// Counter-based random numbers: value n of stream `seed` is a pure function of (seed, n), so a
// noise source can be read at any index and made to repeat exactly with a loop's period.
inline uint64_t Mix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

inline uint64_t RandomBits(uint64_t seed, uint64_t n) {
    return Mix64(seed ^ Mix64(n));
}

// Uniform in [-1, 1).
inline double RandomSigned(uint64_t seed, uint64_t n) {
    return static_cast<double>(RandomBits(seed, n) >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

// FNV-1a: the default seed of a sound is derived from its name.
inline uint64_t HashName(std::string_view name) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

}  // namespace sfxgen
