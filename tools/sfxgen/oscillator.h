#pragma once

#include <cstdint>

#include "sfxgen/recipe.h"

namespace sfxgen {

// Where a noise oscillator reads its random values. White noise draws one value per sample,
// pitched noise one per cycle (sample and hold). A non-zero period makes the draws repeat.
struct NoiseSource {
    uint64_t seed = 0;
    bool white = true;
    int64_t period = 0;  // in samples (white) or cycles (pitched); 0: never repeats
};

// One sample of `wave` at `phase` (cycles, unbounded) advancing `increment` cycles per sample.
// Square and saw are band-limited with polynomial steps so high notes do not alias harshly.
double WaveSample(Wave wave, double duty, double phase, double increment, int64_t sampleIndex,
                  const NoiseSource& noise);

// A modulator's value in [-1, 1] at `phase` cycles (no band limiting needed at LFO rates).
double LfoShape(Wave wave, double phase);

}  // namespace sfxgen
