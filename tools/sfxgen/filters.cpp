/*
 * Works out filter coefficients from a cut-off and a resonance, and runs samples through them. A
 * FilterStage evaluates its cut-off curve and LFO, or its vowel list, at time t in Update, which
 * sets the one-pole, the state-variable or the three formant filters. Process then sends the
 * sample through the one that type and q select, so its q > 0 tests must match the one in Update.
 * The filters carry state from sample to sample, so samples must arrive in order.
 */
#include "sfxgen/filters.h"

#include <algorithm>
#include <map>

#include "sfxgen/dsp_math.h"
#include "sfxgen/oscillator.h"

namespace sfxgen {

namespace {

// In samples: at 22050 Hz a moving filter is updated about every 0.36 ms.
constexpr int kControlInterval = 8;

// Keeps cut-offs below Nyquist, where the filter formulas stay stable.
double ClampHz(double hz, double sampleRate) {
    return std::clamp(hz, 5.0, 0.45 * sampleRate);
}

}  // namespace

void OnePole::SetCutoff(double hz, double sampleRate) {
    pole_ = Exp(-2.0 * kPi * ClampHz(hz, sampleRate) / sampleRate);
}

void StateVariable::Set(double hz, double q, double sampleRate) {
    const double x = ClampHz(hz, sampleRate) / (2.0 * sampleRate);  // tan(πf/fs) = tan(2π·x)
    const double g = Sin2Pi(x) / Cos2Pi(x);
    // The damping 1/q; the floor keeps the division finite for q = 0 and caps the damping at 20.
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

StateVariable::Outputs StateVariable::Process(double x) {
    // Solves the feedback loop in closed form: v1 is the band output, v2 the low one. Both need
    // the old integrator states, so ic1_ and ic2_ may only change after v2 is known.
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

Formants VowelFormants(const std::string& vowel) {
    static const std::map<std::string, Formants> table{
        {"a", {{730, 1090, 2440}, {1.0, 0.5, 0.25}}},
        {"e", {{530, 1840, 2480}, {1.0, 0.5, 0.3}}},
        {"i", {{270, 2290, 3010}, {1.0, 0.4, 0.3}}},
        {"o", {{570, 840, 2410}, {1.0, 0.6, 0.15}}},
        {"u", {{300, 870, 2240}, {1.0, 0.4, 0.1}}},
        {"ae", {{660, 1720, 2410}, {1.0, 0.5, 0.3}}},
        {"uh", {{640, 1190, 2390}, {1.0, 0.5, 0.2}}},
        {"er", {{490, 1350, 1690}, {1.0, 0.5, 0.4}}},
        {"ih", {{390, 1990, 2550}, {1.0, 0.5, 0.3}}},
        {"oo", {{440, 1020, 2240}, {1.0, 0.5, 0.15}}},
        {"m", {{250, 1100, 2500}, {1.0, 0.08, 0.04}}},
    };
    // A name outside the table throws std::out_of_range, so a new vowel needs an entry here and in
    // VowelNames of the recipe parser.
    return table.at(vowel);
}

// Keeps a reference to `params`, which must outlive the stage. The first Update sets the
// coefficients; a filter that does not move keeps them for good.
FilterStage::FilterStage(const FilterSpec& params, double sampleRate, double lfoRate)
    : spec_(params),
      sampleRate_(sampleRate),
      lfoRate_(lfoRate),
      moving_(params.type == FilterType::Formant ? params.vowels.size() > 1
                                                 : !params.hz.IsConstant() || params.lfo.Active()) {
    Update(0.0);
}

void FilterStage::Update(double t) {
    if (spec_.type == FilterType::Formant) {
        // Formant frequencies glide linearly from one vowel target to the next.
        const auto& v = spec_.vowels;
        size_t i = 0;
        while (i + 1 < v.size() && v[i + 1].first <= t) ++i;
        Formants f = VowelFormants(v[i].second);
        // The search passes over equal times, so the divisor is above 0. With "a" at 0 s and "i"
        // at 0.2 s, t = 0.05 gives x = 0.25 and a first formant of 730 − 460 · 0.25 = 615 Hz.
        if (i + 1 < v.size() && t > v[i].first) {
            const Formants g = VowelFormants(v[i + 1].second);
            const double x = (t - v[i].first) / (v[i + 1].first - v[i].first);
            for (int k = 0; k < 3; ++k) {
                f.hz[k] += (g.hz[k] - f.hz[k]) * x;
                f.gain[k] += (g.gain[k] - f.gain[k]) * x;
            }
        }
        for (int k = 0; k < 3; ++k) {
            formant_[k].Set(f.hz[k], spec_.q * (1.0 + 0.5 * k), sampleRate_);
            formantGain_[k] = f.gain[k];
        }
        return;
    }
    double hz = spec_.hz.At(t);
    if (spec_.lfo.Active()) {
        const double fade = spec_.lfo.delay > 0 ? std::min(1.0, t / spec_.lfo.delay) : 1.0;
        // Depth is in semitones: 12 at the LFO's peak doubles the cut-off, −12 halves it.
        hz *= Exp2(spec_.lfo.depth * fade * LfoShape(spec_.lfo.wave, lfoRate_ * t) / 12.0);
    }
    if (spec_.q > 0) {
        svf_.Set(hz, spec_.q, sampleRate_);
    } else {
        onePole_.SetCutoff(hz, sampleRate_);
    }
}

double FilterStage::Process(double x, double t) {
    // Moving filters recompute their coefficients at a control rate: far cheaper than every
    // sample and inaudible at these rates of change.
    if (moving_ && ++sinceUpdate_ == kControlInterval) {
        sinceUpdate_ = 0;
        Update(t);
    }
    switch (spec_.type) {
        case FilterType::Lowpass:
            return spec_.q > 0 ? svf_.Process(x).low : onePole_.Lowpass(x);
        case FilterType::Highpass:
            return spec_.q > 0 ? svf_.Process(x).high : onePole_.Highpass(x);
        case FilterType::Bandpass:
            return svf_.NormalisedBand(x);
        case FilterType::Formant: {
            double y = 0.0;
            for (int k = 0; k < 3; ++k) y += formantGain_[k] * formant_[k].NormalisedBand(x);
            return y;
        }
    }
    return x;
}

}  // namespace sfxgen
