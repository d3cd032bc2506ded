#pragma once

#include <array>
#include <vector>

#include "sfxgen/recipe.h"

namespace sfxgen {

// tanh saturation driven by `driveDb`, then optional bit reduction.
class Distorter {
  public:
    explicit Distorter(const Distortion& d);
    double Process(double x) const;

  private:
    double drive_ = 0.0;  // linear input gain; 0: no saturation
    double steps_ = 0.0;  // quantisation steps per unit; 0: no bit reduction
};

// Echo: the input plus `mix` times a feedback delay line.
class FeedbackDelay {
  public:
    FeedbackDelay(const Echo& echo, double sampleRate);
    double Process(double x);

  private:
    std::vector<double> line_;
    size_t pos_ = 0;
    double feedback_, mix_;
};

// Seconds until an echo has faded below −60 dB.
double EchoTail(const Echo& echo);

// A small mono room: eight damped feedback combs in parallel, four all-passes in series.
class Reverb {
  public:
    Reverb(const ReverbSpec& params, double sampleRate);
    double Process(double x);

  private:
    struct Comb {
        std::vector<double> line;
        size_t pos = 0;
        double store = 0.0;
    };
    struct AllPass {
        std::vector<double> line;
        size_t pos = 0;
    };
    std::array<Comb, 8> combs_;
    std::array<AllPass, 4> allPasses_;
    double room_, damp_, mix_;
};

// Seconds until the reverb tail has faded below −60 dB.
double ReverbTail(const ReverbSpec& params);

}  // namespace sfxgen
