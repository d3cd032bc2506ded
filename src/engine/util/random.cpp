#include "engine/util/random.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr RandomState FromSeed(std::uint64_t seed) {
    RandomState state{};
    for (auto& word : state) word = SplitMix64(seed);
    return state;
}

RandomState g_state = FromSeed(0);

}  // namespace

void Random::Seed(std::uint64_t seed) {
    g_state = FromSeed(seed);
}

RandomState Random::State() {
    return g_state;
}

void Random::Restore(const RandomState& state) {
    g_state = state == RandomState{} ? FromSeed(0) : state;
}

std::uint64_t Random::Bits() {
    auto& s = g_state;
    const std::uint64_t result = std::rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = std::rotl(s[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t n) {
    if (n == 0) return 0;
    // Draws below 2^64 mod n would make the low results likelier; skip them.
    const std::uint64_t threshold = (0 - n) % n;
    for (;;) {
        const std::uint64_t x = Bits();
        if (x >= threshold) return x % n;
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

int Random::RangeInclusive(int a, int b) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1.
    return static_cast<float>(Bits() >> 40) / 16777215.0f;
}

float Random::Range(float a, float b) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    const double v = a + (static_cast<double>(b) - a) * Value();
    return static_cast<float>(std::clamp(v, lo, hi));
}

bool Random::Chance(float percent) {
    // A draw in [0, 1) with 53 bits: 0 % never passes, 100 % always does.
    return static_cast<double>(Bits() >> 11) * 0x1.0p-53 * 100.0 < percent;
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

// Directions are normalised samples, not sines and cosines, so that they do not depend on
// the maths library.
Vec2 Random::OnUnitCircle() {
    for (;;) {
        const Vec2 p = InsideUnitCircle();
        const float s = p.SqrLength();
        if (s > 1e-4f) return p / std::sqrt(s);
    }
}

Vec3 Random::OnUnitSphere() {
    // Marsaglia (1972): a point in the disc lifted onto the sphere, uniform over its area.
    const Vec2 p = InsideUnitCircle();
    const float s = p.SqrLength();
    const float f = 2.0f * std::sqrt(1.0f - s);
    return {p.x * f, p.y * f, 1.0f - 2.0f * s};
}

}  // namespace engine
