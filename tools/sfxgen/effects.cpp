/*
 * Runs samples one at a time through distortion, a feedback echo or a comb and all-pass reverb,
 * and estimates in seconds how long the last two ring on. Echo and reverb keep past samples in
 * circular buffers sized at construction from the sample rate, so each instance must be fed one
 * signal in order. The distorter carries nothing from sample to sample.
 */
#include "sfxgen/effects.h"

#include <algorithm>
#include <cmath>

#include "sfxgen/dsp_math.h"

namespace sfxgen {

namespace {

// Comb and all-pass lengths in samples at 44.1 kHz: mutually prime-ish so the echoes smear.
constexpr std::array<int, 8> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassLengths{556, 441, 341, 225};
constexpr double kMaxTail = 6.0;

size_t Scaled(int samples44k, double sampleRate) {
    return std::max<size_t>(1, static_cast<size_t>(std::round(samples44k * sampleRate / 44100.0)));
}

}  // namespace

// Zero in drive_ or steps_ switches that stage off; 8 bits give 128 steps per unit.
Distorter::Distorter(const Distortion& d)
    : drive_(d.driveDb > 0 ? DbToGain(d.driveDb) : 0.0),
      steps_(d.bits > 0 ? static_cast<double>(1 << (d.bits - 1)) : 0.0) {}

double Distorter::Process(double x) const {
    if (drive_ > 0) x = Tanh(x * drive_);
    if (steps_ > 0) x = std::round(x * steps_) / steps_;
    return x;
}

FeedbackDelay::FeedbackDelay(const Echo& echo, double sampleRate)
    : line_(std::max<size_t>(1, static_cast<size_t>(std::round(echo.time * sampleRate))), 0.0),
      feedback_(echo.feedback),
      mix_(echo.mix) {}

double FeedbackDelay::Process(double x) {
    // Reading before overwriting makes the delay exactly one line length.
    const double wet = line_[pos_];
    line_[pos_] = x + feedback_ * wet;
    pos_ = (pos_ + 1) % line_.size();
    return x + mix_ * wet;
}

double EchoTail(const Echo& echo) {
    if (!echo.Active()) return 0.0;
    if (echo.feedback <= 0.0) return echo.time;
    // Passes until the echo falls to 0.001 (-60 dB), plus one: feedback 0.5 gives ceil(9.97) + 1 =
    // 11, so 0.25 s echoes last 2.75 s.
    const double repeats = std::ceil(Log(0.001) / Log(echo.feedback)) + 1.0;
    return std::min(kMaxTail, repeats * echo.time);
}

Reverb::Reverb(const ReverbSpec& params, double sampleRate)
    : room_(params.room), damp_(params.damp), mix_(params.mix) {
    for (size_t i = 0; i < combs_.size(); ++i)
        combs_[i].line.assign(Scaled(kCombLengths[i], sampleRate), 0.0);
    for (size_t i = 0; i < allPasses_.size(); ++i) {
        allPasses_[i].line.assign(Scaled(kAllPassLengths[i], sampleRate), 0.0);
    }
}

double Reverb::Process(double x) {
    const double in = x * 0.05;
    double out = 0.0;
    for (Comb& c : combs_) {
        const double y = c.line[c.pos];
        // One-pole low-pass inside the feedback loop: a higher damp_ makes highs fade sooner than
        // lows.
        c.store = y * (1.0 - damp_) + c.store * damp_;
        c.line[c.pos] = in + c.store * room_;
        c.pos = (c.pos + 1) % c.line.size();
        out += y;
    }
    for (AllPass& a : allPasses_) {
        const double buffered = a.line[a.pos];
        a.line[a.pos] = out + buffered * 0.5;
        a.pos = (a.pos + 1) % a.line.size();
        // Each all-pass output feeds the next, so these run in series, unlike the summed combs.
        out = buffered - out;
    }
    return x + mix_ * out;
}

double ReverbTail(const ReverbSpec& params) {
    if (!params.Active()) return 0.0;
    if (params.room <= 0.0) return 0.1;
    // The longest comb loses (1 − room) per pass; damping only shortens that.
    const double pass = kCombLengths.back() / 44100.0;
    // Room 0.8 needs about 31 passes of 0.0367 s, giving roughly 1.19 s with the margin.
    return std::min(kMaxTail, pass * Log(0.001) / Log(params.room) + 0.05);
}

}  // namespace sfxgen
