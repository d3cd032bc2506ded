/*
 * Loads the clips listed in the sound index once, files them by name, and plays them through two
 * child sources, one for looping music and one for overlapping effects. Name lookups lead to a
 * clip, and music then passes through StartMusic(), which sets the mixer level before playback
 * begins. Unknown names and absent sources make the play calls do nothing. The order of the music
 * list matters too, because the main menu piece is picked by position.
 */
#include "framework/sound_manager.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_module.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"

namespace framework {

void SoundManager::OnFirstAwake() {
    // Separate sources let music and effects have their own volume and be stopped independently.
    engine::GameObject& music = scene().CreateObject("Music", &transform());
    engine::GameObject& sfx = scene().CreateObject("Sfx", &transform());
    audioMusic_ = music.AddComponent<engine::AudioSource>(engine::AudioGroup::Music);
    audioMusic_->SetLoop(true);
    audioSfx_ = sfx.AddComponent<engine::AudioSource>(engine::AudioGroup::Sfx);
    LoadIndex();
}

void SoundManager::LoadIndex() {
    engine::AudioModule* audio = engine::AudioModule::Find();
    const auto index = engine::resources().LoadJson("Sound/index");
    // Without an audio module the game stays silent and logs nothing; the error is kept for a
    // missing or malformed index.
    if (!audio || !index || !index->contains("sounds")) {
        if (audio) spdlog::error("sound index \"Sound/index\" is missing: the game plays no sound");
        return;
    }
    for (const auto& entry : (*index)["sounds"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
        const std::string name = entry["name"].get<std::string>();
        // Any kind other than "music", or none, counts as an effect.
        const bool isMusic = entry.value("kind", std::string()) == "music";
        engine::AudioClipPtr clip = audio->LoadClip("Sound/" + name);
        if (!clip) continue;
        // The arena piece stays out of the list and the maps, so PlayMusic() cannot find it by
        // name and it does not shift the list positions.
        if (name == kMultiplayerMusicName) {
            multiplayerSound_ = clip;
            continue;
        }
        (isMusic ? musicClips_ : sfxClips_).push_back(clip);
        (isMusic ? musicDictionary_ : sfxDictionary_)[name] = clip;
        if (name == kClickSoundName) sfxButtonClick_ = clip;
    }
    // ChangeMultiplayerMenuMusic plays the fourth piece of the list: make it the menu music.
    const auto menu = std::find_if(musicClips_.begin(), musicClips_.end(),
                                   [](const auto& c) { return c->Name() == "music_menu"; });
    // Needs at least four pieces. With menu, a, b, c the result is a, b, c, menu: after the erase
    // three remain, so inserting at index 3 appends.
    if (menu != musicClips_.end() && musicClips_.size() > kMainMenuMusicIndex) {
        // Copied first, because the erase invalidates the iterator.
        engine::AudioClipPtr clip = *menu;
        musicClips_.erase(menu);
        musicClips_.insert(musicClips_.begin() + kMainMenuMusicIndex, clip);
    }
}

void SoundManager::PlaySfx(std::string_view name, float gain) {
    // The map's std::less<> comparator allows a lookup by string_view without building a string.
    const auto it = sfxDictionary_.find(name);
    if (it != sfxDictionary_.end()) PlaySfx(it->second, gain);
}

void SoundManager::PlaySfx(const engine::AudioClipPtr& clip, float gain) {
    if (!clip || !audioSfx_) return;
    audioSfx_->PlayOneShot(clip, engine::AudioMixer::DecibelsToGain(gain));
}

void SoundManager::PlaySfxClick() {
    PlaySfx(sfxButtonClick_);
}

void SoundManager::StopSfx() {
    if (audioSfx_) audioSfx_->Stop();
}

// Callers must check audioMusic_ first; it is dereferenced here without a test.
void SoundManager::StartMusic(const engine::AudioClipPtr& clip, float gain) {
    // This level belongs to the mixer and is set again by each start. The player's music volume is
    // held on the source, so the two do not overwrite each other.
    if (engine::AudioModule* audio = engine::AudioModule::Find())
        audio->Mixer().SetFloat(musicParameterName, gain);
    audioMusic_->SetClip(clip);
    audioMusic_->SetLoop(true);
    audioMusic_->Play();
}

void SoundManager::PlayMusic(std::string_view name, float gain) {
    const auto it = musicDictionary_.find(name);
    if (it == musicDictionary_.end() || !audioMusic_) return;
    // Compares the loaded clip, so asking again for the current piece does not restart it.
    if (audioMusic_->Clip() == it->second) return;
    StartMusic(it->second, gain);
}

void SoundManager::PlayMusicFromBeginning(std::string_view name, float gain) {
    const auto it = musicDictionary_.find(name);
    if (it == musicDictionary_.end() || !audioMusic_) return;
    StartMusic(it->second, gain);
}

void SoundManager::StopMusic() {
    if (!audioMusic_ || !audioMusic_->IsPlaying()) return;
    audioMusic_->Stop();
    // Clearing the clip lets PlayMusic() start the same piece again after a stop.
    audioMusic_->SetClip(nullptr);
}

bool SoundManager::IsPlayingMusic(std::string_view name) const {
    return audioMusic_ && audioMusic_->Clip() && audioMusic_->Clip()->Name() == name;
}

engine::AudioClipPtr SoundManager::GetAudioClip(std::string_view name) const {
    // Searches effects only; the name of a music piece gives null.
    const auto it = sfxDictionary_.find(name);
    return it == sfxDictionary_.end() ? nullptr : it->second;
}

void SoundManager::SetMute(bool mute) {
    if (audioMusic_) audioMusic_->SetMute(mute);
    if (audioSfx_) audioSfx_->SetMute(mute);
}

void SoundManager::AdjustSoundVolume(float volume) {
    if (audioSfx_) audioSfx_->SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

void SoundManager::AdjustMusicVolume(float volume) {
    if (audioMusic_) audioMusic_->SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

void SoundManager::ChangeMultiplayerMenuMusic(bool normalMenu) {
    const engine::AudioClipPtr clip =
        normalMenu ? (musicClips_.size() > kMainMenuMusicIndex ? musicClips_[kMainMenuMusicIndex]
                                                               : nullptr)
                   : multiplayerSound_;
    // With no clip to play, such as a list of fewer than four pieces, the current music carries
    // on.
    if (clip && audioMusic_) StartMusic(clip, 0);
}

}  // namespace framework
