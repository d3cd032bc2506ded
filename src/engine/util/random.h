#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Everything the generator remembers; restoring it replays the same draws.
using RandomState = std::array<std::uint64_t, 4>;

// The engine's one random generator: xoshiro256** seeded through splitmix64, with its own
// mappings to ranges, so that a seed gives the same run with any compiler or standard library.
// Until seeded it behaves as after Seed(0). Main thread only.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    static RandomState State();
    // An all-zero state (which would repeat zero forever) restores as Seed(0).
    static void Restore(const RandomState& state);

    // 64 uniform random bits.
    static std::uint64_t Bits();
    // A uniform integer in [0, n), without modulo bias; 0 when n is 0.
    static std::uint64_t Below(std::uint64_t n);

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    // A uniform integer from a to b, both included, in either order.
    static int RangeInclusive(int a, int b);
    // A uniform real in the closed range between a and b, in either order.
    static float Range(float a, float b);
    // A uniform real in [0, 1], both ends included.
    static float Value();
    // True with the given chance in percent: never at 0 or below, always at 100 or above.
    static bool Chance(float percent);

    // A uniformly chosen element. Precondition: `items` is not empty.
    template <class T>
    static const T& Pick(const std::vector<T>& items) {
        assert(!items.empty());
        return items[static_cast<std::size_t>(Below(items.size()))];
    }

    // A uniform point in the unit disc, on the unit circle, on the unit sphere.
    static Vec2 InsideUnitCircle();
    static Vec2 OnUnitCircle();
    static Vec3 OnUnitSphere();
};

}  // namespace engine
