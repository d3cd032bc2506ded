#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/persistent_singleton.h"

namespace framework {

// Plays the game's named music and sound effects. One instance for the whole run; a later
// duplicate destroys itself. Clips come from the sound index ("Sound/index.json"): every music
// piece and effect of the game, keyed by name. The boot applies the profile's volumes through
// AdjustSoundVolume and AdjustMusicVolume once the profile is open.
class SoundManager : public engine::PersistentSingleton<SoundManager> {
  public:
    static constexpr const char* musicParameterName = "musicVolume";
    static constexpr const char* sfxParameterName = "sfxVolume";
    static constexpr const char* kClickSoundName = "sfx_click";
    static constexpr const char* kMultiplayerMusicName = "music_arena_menu";
    // The main menu piece is the fourth of the music list (ChangeMultiplayerMenuMusic).
    static constexpr size_t kMainMenuMusicIndex = 3;

    // A name that is not an effect: nothing. Else plays the clip once over the others. The gain
    // (decibels) applies to this one play; other effects keep theirs.
    void PlaySfx(std::string_view name, float gain = 0);
    void PlaySfx(const engine::AudioClipPtr& clip, float gain = 0);
    void PlaySfxClick();
    void StopSfx();
    // A name that is not music, or the piece already loaded: nothing. Else loads it, loops it
    // and starts it with the music group at `gain` decibels.
    void PlayMusic(std::string_view name, float gain = 0);
    // As PlayMusic, restarting a piece that is already playing.
    void PlayMusicFromBeginning(std::string_view name, float gain = 0);
    void StopMusic();
    bool IsPlayingMusic(std::string_view name) const;
    engine::AudioClipPtr GetAudioClip(std::string_view name) const;
    void SetMute(bool mute);
    void AdjustSoundVolume(float volume);
    void AdjustMusicVolume(float volume);
    // The main menu music when true, the arena menu music when false, from the start.
    void ChangeMultiplayerMenuMusic(bool normalMenu);

    const std::vector<engine::AudioClipPtr>& MusicClips() const { return musicClips_; }

  protected:
    void OnFirstAwake() override;

  private:
    void LoadIndex();
    void StartMusic(const engine::AudioClipPtr& clip, float gain);

    engine::Ref<engine::AudioSource> audioMusic_, audioSfx_;
    engine::AudioClipPtr sfxButtonClick_, multiplayerSound_;
    std::vector<engine::AudioClipPtr> musicClips_, sfxClips_;
    std::map<std::string, engine::AudioClipPtr, std::less<>> musicDictionary_, sfxDictionary_;
};

}  // namespace framework
