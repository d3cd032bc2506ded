#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/resources.h"

namespace engine {

class AudioSource;

// The engine's sound service: a backend (SDL_mixer, or the null one headless), the mixer with
// its exposed gains, clips by resource path, and the bookkeeping of which source plays which
// voice. A voice's gain is: master mute × headroom × group gain × source volume × source mute ×
// one-shot scale, clamped to full scale. The headroom (−6 dB) lets callers raise a sound by up to
// 6 dB before it clips.
class AudioModule : public EngineModule {
  public:
    static constexpr float kHeadroom = 0.5f;

    // Clips are looked up under `resourceRoot` ("Sound/sfx_jump" → root/Sound/sfx_jump.wav).
    AudioModule(std::unique_ptr<AudioBackend> backend, std::filesystem::path resourceRoot);
    ~AudioModule() override;

    // The module of the running engine, or null (no engine, or audio not added).
    static AudioModule* Find();

    AudioBackend& Backend() { return *backend_; }
    AudioMixer& Mixer() { return mixer_; }

    // By resource path, .wav first then .ogg; cached. Null when missing (logged once).
    AudioClipPtr LoadClip(std::string_view resourcePath);
    // Silences everything (the --mute option) without touching any source's own settings.
    void SetMasterMute(bool mute);
    bool MasterMute() const { return masterMute_; }

    void BeginFrame(Engine& engine) override;

    // For AudioSource.
    int StartVoice(AudioSource& source, const AudioClip& clip, bool loop, float scale);
    void StopVoice(int voice);
    bool IsVoicePlaying(int voice) const;
    void RefreshGains(const AudioSource& source);
    int VoiceCount() const { return static_cast<int>(voices_.size()); }

  private:
    struct Voice {
        Ref<AudioSource> source;
        float scale;
    };
    float GainFor(const AudioSource& source, float scale) const;
    void RefreshAll();

    std::unique_ptr<AudioBackend> backend_;
    std::filesystem::path root_;
    Resources resources_;
    AudioMixer mixer_;
    bool masterMute_ = false;
    std::unordered_map<int, Voice> voices_;
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace engine
