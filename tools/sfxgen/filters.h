#pragma once

#include <array>
#include <string>

#include "sfxgen/recipe.h"

namespace sfxgen {

// Gentle 6 dB/octave filters with one pole at p = e^(−2π·fc/fs). The low pass has unity gain
// at DC, the high pass (a differentiator against the pole) unity gain at Nyquist. One object
// serves as one of the two.
class OnePole {
  public:
    void SetCutoff(double hz, double sampleRate);
    double Lowpass(double x) { return y_ = x + pole_ * (y_ - x); }
    double Highpass(double x) {
        y_ = 0.5 * (1.0 + pole_) * (x - x1_) + pole_ * y_;
        x1_ = x;
        return y_;
    }

  private:
    double pole_ = 0.0;
    double x1_ = 0.0;
    double y_ = 0.0;
};

// Topology-preserving state-variable filter: resonant low, band and high pass from one state.
class StateVariable {
  public:
    struct Outputs {
        double low, band, high;
    };
    void Set(double hz, double q, double sampleRate);
    Outputs Process(double x);
    // Band pass scaled to unity gain at the centre frequency.
    double NormalisedBand(double x) { return k_ * Process(x).band; }

  private:
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

struct Formants {
    std::array<double, 3> hz;
    std::array<double, 3> gain;
};
// Formant frequencies of one of the vowel names accepted by recipes ("a", "er", "m", ...).
Formants VowelFormants(const std::string& vowel);

// One filter of a voice or of a sound's master chain, following its cut-off curve and LFO.
class FilterStage {
  public:
    // `lfoRate` replaces the filter's own LFO rate (held voices snap it to the loop).
    FilterStage(const FilterSpec& params, double sampleRate, double lfoRate);
    double Process(double x, double t);

  private:
    void Update(double t);

    const FilterSpec& spec_;
    double sampleRate_;
    double lfoRate_;
    bool moving_;
    int sinceUpdate_ = 0;
    OnePole onePole_;
    StateVariable svf_;
    std::array<StateVariable, 3> formant_;
    std::array<double, 3> formantGain_{};
};

}  // namespace sfxgen
