/*
 * Computes oscillator and modulator values straight from the phase, keeping nothing between calls,
 * so the caller advances the phase. WaveSample rounds off the jumps of square and saw with
 * PolyBlep and reads noise from a seeded stream, at an index that Wrap folds into the loop period.
 * LfoShape leaves its jumps sharp.
 */
#include "sfxgen/oscillator.h"

#include <cmath>

#include "sfxgen/dsp_math.h"
#include "sfxgen/noise.h"

namespace sfxgen {

namespace {

// Correction around a unit downward step at phase 0 (t in [0, 1), dt = cycles per sample).
double PolyBlep(double t, double dt) {
    // Rises from −1 to 0 in the first sample after the step: a saw at t = 0 gives −1 − (−1) = 0,
    // the middle of its jump.
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

int64_t Wrap(int64_t value, int64_t period) {
    if (period <= 0) return value;
    // The remainder keeps the sign of `value`, so −1 with period 8 must become 7.
    const int64_t r = value % period;
    return r < 0 ? r + period : r;
}

}  // namespace

double LfoShape(Wave wave, double phase) {
    const double t = Frac(phase);
    switch (wave) {
        case Wave::Square:
            return t < 0.5 ? 1.0 : -1.0;
        case Wave::Saw:
            return 1.0 - 2.0 * t;  // falls through each cycle: a decaying "chop"
        case Wave::Triangle:
            return t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
        default:
            return Sin2Pi(t);
    }
}

double WaveSample(Wave wave, double duty, double phase, double increment, int64_t sampleIndex,
                  const NoiseSource& noise) {
    const double t = Frac(phase);
    const double dt = std::min(std::abs(increment), 0.5);
    switch (wave) {
        case Wave::Sine:
            return Sin2Pi(t);
        case Wave::Square: {
            double v = t < duty ? 1.0 : -1.0;
            v += PolyBlep(t, dt);
            // Shifts the phase so that the falling edge at t = duty lands on 0.
            v -= PolyBlep(Frac(t + 1.0 - duty), dt);
            return v;
        }
        case Wave::Saw:
            return 2.0 * t - 1.0 - PolyBlep(t, dt);
        case Wave::Triangle:
            return t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
        case Wave::Noise: {
            const int64_t draw =
                noise.white ? sampleIndex : static_cast<int64_t>(std::floor(phase));
            return RandomSigned(noise.seed, static_cast<uint64_t>(Wrap(draw, noise.period)));
        }
    }
    return 0.0;
}

}  // namespace sfxgen
