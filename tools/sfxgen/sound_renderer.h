#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sfxgen/recipe.h"

namespace sfxgen {

struct RenderedSound {
    std::string name;
    SoundKind kind = SoundKind::Sfx;
    bool loop = false;
    int sampleRate = 0;
    std::vector<int16_t> pcm;

    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(pcm.size()) / sampleRate : 0.0;
    }
};

// A voice ready to render: repeats, unison copies and instrument notes resolved, with its seed.
struct VoiceInstance {
    VoiceSpec params;
    uint64_t seed = 0;
};

// Every voice the sound plays, in a fixed order.
std::vector<VoiceInstance> ExpandVoices(const RecipeBook& book, const SoundRecipe& sound);

// The mixed signal before peak normalisation and quantisation. A loop is exactly its period
// long and is rendered circularly: what sounds past the end (releases, echoes, reverb) wraps
// round to the start, so the last sample leads into the first as if the piece kept playing.
// Other sounds end when their tail has faded, with short fades against clicks.
std::vector<double> RenderMix(const RecipeBook& book, const SoundRecipe& sound);

// The finished clip: mixed, peak-normalised to the recipe's level and quantised.
RenderedSound RenderSound(const RecipeBook& book, const SoundRecipe& sound);

}  // namespace sfxgen
