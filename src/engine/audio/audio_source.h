#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

// Plays sounds from an object: one clip with Play (looping or once: a music source, an engine
// hum) and any number of overlapping one-shots. Sources are silent without an AudioModule.
// Disabling or deactivating the source stops its sounds; playOnAwake starts the clip on enable.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(AudioGroup group) : output_(group) {}

    bool playOnAwake = false;

    // The clip Play uses; null unloads it (stopping it first).
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return clip_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }
    void SetOutput(AudioGroup group);
    AudioGroup Output() const { return output_; }

    // Starts the clip from the beginning, replacing what Play started before.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // True while the clip started by Play is sounding.
    bool IsPlaying() const;
    // Plays a clip once over whatever else is playing, at volume × volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    // One-shots still sounding.
    int PlayingOneShots() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Prune() const;

    AudioClipPtr clip_;
    bool loop_ = false, mute_ = false;
    float volume_ = 1;
    AudioGroup output_ = AudioGroup::Sfx;
    int mainVoice_ = 0;
    mutable std::vector<int> oneShots_;
};

}  // namespace engine
