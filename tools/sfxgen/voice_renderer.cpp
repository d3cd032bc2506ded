#include "sfxgen/voice_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "sfxgen/dsp_math.h"
#include "sfxgen/effects.h"
#include "sfxgen/filters.h"
#include "sfxgen/oscillator.h"

namespace sfxgen {

namespace {

constexpr int kHeldLoops = 3;          // loops rendered before the kept one has settled
constexpr double kFmBandLimit = 0.45;  // highest FM sideband, as a fraction of the sample rate

double Cube(double x) {
    return x * x * x;
}

// Rates of a held voice become whole cycles per loop (at least one).
double SnapRate(double rate, double loopSeconds, double multiple = 1.0) {
    if (loopSeconds <= 0.0 || rate <= 0.0) return rate;
    const double cycles = std::max(1.0, std::round(rate * loopSeconds / multiple)) * multiple;
    return cycles / loopSeconds;
}

double LfoValue(const Lfo& lfo, double rate, double t) {
    if (!lfo.Active()) return 0.0;
    const double fade = lfo.delay > 0 ? std::min(1.0, t / lfo.delay) : 1.0;
    return fade * LfoShape(lfo.wave, rate * t);
}

// The voice's pitch in semitones over its base frequency, `t` seconds after its start.
class PitchTrack {
  public:
    PitchTrack(const VoiceSpec& v, double loopSeconds)
        : v_(v),
          vibratoRate_(SnapRate(v.vibrato.rate, loopSeconds)),
          arpRate_(SnapRate(v.arpRate, loopSeconds,
                            static_cast<double>(std::max<size_t>(1, v.arpSteps.size())))),
          constant_(v.pitch.IsConstant() && v.sweep == 0 && v.arpSteps.empty() &&
                    !v.vibrato.Active()) {}

    double Semitones(double t) const {
        double s = v_.transpose + v_.pitch.At(t) + v_.sweep * t;
        if (!v_.arpSteps.empty()) {
            const auto step = static_cast<size_t>(std::floor(t * arpRate_));
            s += v_.arpSteps[step % v_.arpSteps.size()];
        }
        return s + v_.vibrato.depth * LfoValue(v_.vibrato, vibratoRate_, t);
    }
    bool Constant() const { return constant_; }

  private:
    const VoiceSpec& v_;
    double vibratoRate_, arpRate_;
    bool constant_;
};

}  // namespace

double AdsrLevel(const Adsr& env, double gate, double t) {
    auto held = [&](double u) {
        if (u < env.attack) return u / env.attack;
        const double x = env.decay > 0 ? (u - env.attack) / env.decay : 1.0;
        if (x < 1.0) return env.sustain + (1.0 - env.sustain) * Cube(1.0 - x);
        return env.sustain;
    };
    if (t < 0) return 0.0;
    if (t < gate) return held(t);
    if (env.release <= 0) return 0.0;
    const double x = (t - gate) / env.release;
    return x < 1.0 ? held(gate) * Cube(1.0 - x) : 0.0;
}

double AdsrEnd(const Adsr& env, double gate) {
    if (env.sustain == 0.0) return std::min(gate, env.attack + env.decay) + env.release;
    return gate + env.release;
}

std::vector<double> RenderVoice(const VoiceSpec& v, uint64_t seed, int sampleRate,
                                int64_t loopFrames) {
    const double fs = sampleRate;
    const bool held = loopFrames > 0;
    const double loopSeconds = held ? static_cast<double>(loopFrames) / fs : 0.0;
    const double base = v.hz ? *v.hz : v.note ? NoteToHz(*v.note) : 0.0;
    // Without a gate a percussive voice simply runs through its attack and decay.
    const double gate =
        v.duration.value_or(v.amp ? v.amp->EndTime() : v.adsr.attack + v.adsr.decay);

    int64_t frames = 0;
    if (held) {
        frames = kHeldLoops * loopFrames;
    } else {
        const double end = v.amp ? v.amp->EndTime() : AdsrEnd(v.adsr, gate);
        frames = static_cast<int64_t>(std::ceil((end + EchoTail(v.echo)) * fs)) + 1;
    }

    const PitchTrack pitch(v, loopSeconds);
    const double constantHz = base * Exp2(pitch.Semitones(0.0) / 12.0);
    auto hzAt = [&](int64_t n) {
        return pitch.Constant() ? constantHz : base * Exp2(pitch.Semitones(n / fs) / 12.0);
    };

    // A held voice must end each loop on the phase it started with: scale its frequency so the
    // loop holds a whole number of cycles (of the carrier and of the FM modulator).
    double scale = 1.0;
    double modScale = 1.0;
    int64_t cyclesPerLoop = 0;
    if (held && base > 0.0) {
        double cycles = 0.0;
        for (int64_t n = 0; n < loopFrames; ++n) cycles += hzAt(n) / fs;
        const double whole = std::max(1.0, std::round(cycles));
        scale = whole / cycles;
        cyclesPerLoop = static_cast<int64_t>(whole);
        const double modCycles = whole * v.fmRatio;
        modScale = std::max(1.0, std::round(modCycles)) / modCycles;
    }
    const NoiseSource noise{seed, base <= 0.0,
                            held ? (base > 0.0 ? cyclesPerLoop : loopFrames) : 0};
    const double tremoloRate = SnapRate(v.tremolo.rate, loopSeconds);

    std::vector<FilterStage> filters;
    filters.reserve(v.filters.size());
    for (const auto& f : v.filters) filters.emplace_back(f, fs, SnapRate(f.lfo.rate, loopSeconds));
    std::optional<FeedbackDelay> echo;
    if (v.echo.Active()) echo.emplace(v.echo, fs);
    const double gain = DbToGain(v.gainDb);
    const Distorter distorter(v.distortion);
    const bool fm = !v.fmIndex.IsZero();

    std::vector<double> out(static_cast<size_t>(frames));
    double phase = v.phase;
    for (int64_t n = 0; n < frames; ++n) {
        const double t = n / fs;
        const double increment = hzAt(n) * scale / fs;
        double x = 0.0;
        if (fm) {
            // Sidebands reach about f + (index + 1)·f·ratio: cap the index so they stay under
            // Nyquist instead of folding back as inharmonic aliases on high notes.
            const double hz = increment * fs;
            const double limit = std::max(0.0, (kFmBandLimit * fs - hz) / (hz * v.fmRatio) - 1.0);
            const double index = std::min(v.fmIndex.At(t), limit) / (2.0 * kPi);
            x = Sin2Pi(phase + index * Sin2Pi((phase - v.phase) * v.fmRatio * modScale));
        } else {
            x = WaveSample(v.wave, v.duty, phase, increment, n, noise);
        }
        for (FilterStage& f : filters) x = f.Process(x, t);
        x = distorter.Process(x);
        double level = held ? 1.0 : v.amp ? v.amp->At(t) : AdsrLevel(v.adsr, gate, t);
        if (v.tremolo.Active())
            level *= 1.0 - v.tremolo.depth * 0.5 * (1.0 - LfoValue(v.tremolo, tremoloRate, t));
        x *= level * gain;
        if (echo) x = echo->Process(x);
        out[static_cast<size_t>(n)] = x;
        phase += increment;
    }
    if (held) out.erase(out.begin(), out.end() - loopFrames);
    return out;
}

}  // namespace sfxgen
