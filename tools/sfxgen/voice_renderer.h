#pragma once

#include <cstdint>
#include <vector>

#include "sfxgen/recipe.h"

namespace sfxgen {

// Amplitude of an ADSR envelope `t` seconds after its start, released at `gate` seconds.
// Decay and release fall along (1 − x)³, which sounds like an exponential but reaches zero.
double AdsrLevel(const Adsr& env, double gate, double t);
// Time at which the envelope is silent for good.
double AdsrEnd(const Adsr& env, double gate);

// Renders one voice from its own start. `loopFrames` > 0 renders a held voice: every rate in it
// is snapped to a whole number of cycles per loop, noise repeats with the loop, and the voice
// runs for several loops so that filters and echoes settle; the last loop is returned, which
// therefore joins its own start without a seam.
std::vector<double> RenderVoice(const VoiceSpec& voice, uint64_t seed, int sampleRate,
                                int64_t loopFrames);

}  // namespace sfxgen
