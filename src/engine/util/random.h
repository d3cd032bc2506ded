#pragma once

#include <cstdint>

namespace engine {

// Placeholder until the seeded generator lands: same interface.
class Random {
  public:
    static void Seed(uint64_t seed) {
        state_ = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    }
    static float Value() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>((state_ >> 40) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    static float Range(float a, float b) { return a + (b - a) * Value(); }

  private:
    static inline uint64_t state_ = 1;
};

}  // namespace engine
