#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// A sound device: loads clips and plays voices (one clip playing once or looping at a gain).
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    // Null (logged) when the file cannot be read.
    virtual AudioClipPtr Load(const std::filesystem::path& file, std::string name) = 0;
    // Starts a voice at a linear gain 0…1; 0 when none could be started.
    virtual int Play(const AudioClip& clip, bool loop, float gain) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Once per frame with the real seconds passed.
    virtual void Advance(double /*seconds*/) {}
};

}  // namespace engine
