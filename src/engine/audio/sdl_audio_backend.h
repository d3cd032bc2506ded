#pragma once

#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays through SDL_mixer: every clip is a decoded chunk and every voice a mixer channel, so
// effects overlap freely and each voice has its own gain.
class SdlAudioBackend : public AudioBackend {
  public:
    // Opens the default output device; throws std::runtime_error when there is none.
    explicit SdlAudioBackend(int channels = 48);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "SDL_mixer"; }
    AudioClipPtr Load(const std::filesystem::path& file, std::string name) override;
    int Play(const AudioClip& clip, bool loop, float gain) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Advance(double seconds) override;

  private:
    int ChannelOf(int voice) const;

    std::vector<int> channelVoice_;  // voice now on each channel
    std::map<int, int> voiceChannel_;
    int nextVoice_ = 1;
    int frequency_ = 0, outputChannels_ = 0, bytesPerSample_ = 2;
};

}  // namespace engine
