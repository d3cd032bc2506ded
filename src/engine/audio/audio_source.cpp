/*
 * Keeps one emitter's settings and voice ids and leaves the playing to the AudioModule, which is
 * looked up on each call and may be absent. Play holds a single main voice, while PlayOneShot
 * collects ids in a list. The volume, mute and output setters store their value even without a
 * module and otherwise have sounding voices adjusted at once.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_module.h"

namespace engine {

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again must not interrupt it.
    if (clip == clip_) return;
    if (mainVoice_) {
        if (AudioModule* m = AudioModule::Find()) m->StopVoice(mainVoice_);
        mainVoice_ = 0;
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioModule* m = AudioModule::Find()) m->RefreshGains(*this);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioModule* m = AudioModule::Find()) m->RefreshGains(*this);
}

void AudioSource::SetOutput(AudioGroup group) {
    output_ = group;
    if (AudioModule* m = AudioModule::Find()) m->RefreshGains(*this);
}

void AudioSource::Play() {
    AudioModule* m = AudioModule::Find();
    if (!m || !clip_ || !IsActiveAndEnabled()) return;
    if (mainVoice_) m->StopVoice(mainVoice_);
    // The loop flag is read only here, so SetLoop takes effect at the next Play. A result of 0
    // simply reads as not playing.
    mainVoice_ = m->StartVoice(*this, *clip_, loop_, 1);
}

void AudioSource::Stop() {
    AudioModule* m = AudioModule::Find();
    if (m) {
        if (mainVoice_) m->StopVoice(mainVoice_);
        for (int v : oneShots_) m->StopVoice(v);
    }
    mainVoice_ = 0;
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    const AudioModule* m = AudioModule::Find();
    return m && m->IsVoicePlaying(mainVoice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    AudioModule* m = AudioModule::Find();
    if (!m || !clip || !IsActiveAndEnabled()) return;
    // Dropping finished ids first keeps the list from growing with every shot.
    Prune();
    // GainFor has no lower limit, so a negative scale is raised to 0 here.
    if (const int v = m->StartVoice(*this, *clip, false, std::max(0.0f, volumeScale)))
        oneShots_.push_back(v);
}

void AudioSource::Prune() const {
    const AudioModule* m = AudioModule::Find();
    // Without a module nothing can be sounding, so the list is emptied.
    std::erase_if(oneShots_, [m](int v) { return !m || !m->IsVoicePlaying(v); });
}

int AudioSource::PlayingOneShots() const {
    Prune();
    return static_cast<int>(oneShots_.size());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
