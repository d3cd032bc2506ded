/*
 * Stores one decibel level per group, addressed by parameter name, and converts between decibels
 * and linear gain. SetFloat limits the value, stores it and then calls the listener, which
 * therefore already reads the new level.
 */
#include "engine/audio/audio_mixer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {

float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > kMinDecibels)) return 0;  // also NaN
    // Every 20 dB is a factor of ten: −6 dB gives about 0.5, +20 dB gives 10.
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    if (!(gain > 0)) return kMinDecibels;
    return std::clamp(20.0f * std::log10(gain), kMinDecibels, kMaxDecibels);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    int i;
    // The slot numbers must agree with Index in the header.
    if (name == kMusicVolume)
        i = 0;
    else if (name == kSfxVolume)
        i = 1;
    else {
        spdlog::warn("audio: the mixer has no parameter \"{}\"", name);
        return false;
    }
    // NaN is tested apart because std::clamp would return it unchanged.
    decibels_[i] =
        std::isnan(decibels) ? kMinDecibels : std::clamp(decibels, kMinDecibels, kMaxDecibels);
    if (changed_) changed_();
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    if (name == kMusicVolume)
        decibels = decibels_[0];
    else if (name == kSfxVolume)
        decibels = decibels_[1];
    else
        return false;
    return true;
}

}  // namespace engine
