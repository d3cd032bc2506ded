#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The mixer group a source plays through.
enum class AudioGroup { Music, Sfx };

// Two exposed gains in decibels, "musicVolume" and "sfxVolume", one per group. 0 dB leaves a
// group as it is; −80 dB or less silences it; values are kept between −80 and +20 dB.
class AudioMixer {
  public:
    static constexpr std::string_view kMusicVolume = "musicVolume";
    static constexpr std::string_view kSfxVolume = "sfxVolume";
    static constexpr float kMinDecibels = -80, kMaxDecibels = 20;

    // False (and logged) for a name that is not exposed.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    float Decibels(AudioGroup group) const { return decibels_[Index(group)]; }
    // The linear gain of a group.
    float GroupGain(AudioGroup group) const { return DecibelsToGain(Decibels(group)); }

    static float DecibelsToGain(float decibels);
    static float GainToDecibels(float gain);

    // Called after every change of a gain.
    void SetChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

  private:
    static int Index(AudioGroup g) { return g == AudioGroup::Music ? 0 : 1; }
    float decibels_[2] = {0, 0};
    std::function<void()> changed_;
};

}  // namespace engine
