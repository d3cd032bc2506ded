/*
 * Maps backend voice ids to the source and scale they were started with, so that gains can be
 * worked out again while sounds play. Changes to the mixer or master mute go through RefreshAll,
 * changes to one source through RefreshGains. BeginFrame removes voices that have ended or lost
 * their source, so an id held by a source may outlive its entry here.
 */
#include "engine/audio/audio_module.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/time/time.h"

namespace engine {

AudioModule::AudioModule(std::unique_ptr<AudioBackend> backend, std::filesystem::path resourceRoot)
    : backend_(std::move(backend)), root_(std::move(resourceRoot)), resources_(root_) {
    mixer_.SetChangeListener([this] { RefreshAll(); });
}

AudioModule::~AudioModule() {
    // Voices are stopped before the clips they play are released.
    for (const auto& [id, v] : voices_) backend_->Stop(id);
    voices_.clear();
    clips_.clear();
}

AudioModule* AudioModule::Find() {
    return Engine::Exists() ? Engine::Current().GetModule<AudioModule>() : nullptr;
}

AudioClipPtr AudioModule::LoadClip(std::string_view resourcePath) {
    if (const auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
    // "Sound/sfx_jump" gives "sfx_jump". Without a slash, rfind returns npos, adding 1 wraps to 0
    // and the whole path is the name.
    const std::string name(resourcePath.substr(resourcePath.rfind('/') + 1));
    AudioClipPtr clip;
    // Through Resources: paths that leave the root (.., absolute, backslashes, links) are refused.
    if (const auto file = resources_.Resolve(resourcePath, ResourceKind::Audio))
        clip = backend_->Load(*file, name);
    if (!clip) spdlog::warn("audio: clip \"{}\" is absent under {}", resourcePath, root_.string());
    // Null is cached as well, so a file that appears later is not picked up.
    clips_.emplace(std::string(resourcePath), clip);
    return clip;
}

void AudioModule::SetMasterMute(bool mute) {
    masterMute_ = mute;
    RefreshAll();
}

float AudioModule::GainFor(const AudioSource& source, float scale) const {
    if (masterMute_ || source.Mute()) return 0;
    // At 0 dB and full volume a scale of 1 gives 0.5, 2 gives 1, and 3 is still held at 1. Only
    // the top is limited here.
    return std::min(1.0f, kHeadroom * mixer_.GroupGain(source.Output()) * source.Volume() * scale);
}

int AudioModule::StartVoice(AudioSource& source, const AudioClip& clip, bool loop, float scale) {
    const int id = backend_->Play(clip, loop, GainFor(source, scale));
    // An id of 0 means no voice started and is not entered.
    if (id) voices_[id] = {Ref<AudioSource>(source), scale};
    return id;
}

void AudioModule::StopVoice(int voice) {
    // Ids that are 0, finished or already stopped are not in the table, so stopping them does
    // nothing.
    if (voices_.erase(voice)) backend_->Stop(voice);
}

bool AudioModule::IsVoicePlaying(int voice) const {
    return voice != 0 && voices_.count(voice) && backend_->IsPlaying(voice);
}

void AudioModule::RefreshGains(const AudioSource& source) {
    for (const auto& [id, v] : voices_)
        if (v.source.Get() == &source) backend_->SetGain(id, GainFor(source, v.scale));
}

void AudioModule::RefreshAll() {
    for (const auto& [id, v] : voices_)
        if (const AudioSource* s = v.source.Get()) backend_->SetGain(id, GainFor(*s, v.scale));
}

void AudioModule::BeginFrame(Engine& /*engine*/) {
    // Advancing first lets voices that end in this step be forgotten in the same frame. Unscaled
    // time keeps sounds running through pause and slow motion.
    backend_->Advance(Time::unscaledDeltaTime());
    // A voice whose source is gone must not play on: stop it; forget finished ones.
    std::erase_if(voices_, [this](const auto& kv) {
        if (!kv.second.source) {
            backend_->Stop(kv.first);
            return true;
        }
        return !backend_->IsPlaying(kv.first);
    });
}

}  // namespace engine
