#pragma once

#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// One call made to the null backend.
struct AudioCall {
    enum class Op { Load, Play, SetGain, Stop };
    Op op;
    std::string clip;  // Load, Play; for SetGain and Stop the voice's clip
    int voice = 0;
    bool loop = false;
    float gain = 0;
};

// For headless runs and tests: no device. Clip lengths come from the WAV headers; a voice plays
// for its clip's length in the time passed to Advance (for ever when looping), so what the game
// asks about playing sounds reads the same as with a device. Every call is recorded.
class NullAudioBackend : public AudioBackend {
  public:
    std::string_view Name() const override { return "null"; }
    AudioClipPtr Load(const std::filesystem::path& file, std::string name) override;
    int Play(const AudioClip& clip, bool loop, float gain) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Advance(double seconds) override;

    const std::vector<AudioCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    int PlayingCount() const { return static_cast<int>(voices_.size()); }
    // The gain of a playing voice, or -1.
    float GainOf(int voice) const;

  private:
    struct Voice {
        std::string clip;
        double remaining;
        bool loop;
        float gain;
    };
    std::vector<AudioCall> calls_;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
};

}  // namespace engine
