// The sound manager over the shipped sound index and clips, on the recording audio backend.
#include <gtest/gtest.h>

#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/resources/resources.h"
#include "framework/sound_manager.h"
#include "support/headless_engine.h"

using namespace engine;
using framework::SoundManager;

namespace {

// Sets up a real sound manager over a backend that records calls instead of playing, so tests
// judge sound by the calls and voices it holds.
class SoundManagerTest : public testing_support::HeadlessEngineTest {
  protected:
    void SetUp() override {
        const std::string root = std::string(BRINDLE_SOURCE_DIR) + "/resources";
        resources().SetRoot(root);
        auto backend = std::make_unique<NullAudioBackend>();
        // The raw pointer is taken before the backend is moved into the audio module, which owns
        // it from then on. null must not be used after the engine has gone.
        null = backend.get();
        engine.AddModule<AudioModule>(std::move(backend), root);
        // Created last, once the resource root and the audio module are in place for it.
        sound = &scene().CreateObject("SoundManager").AddComponent<SoundManager>();
        // Drops whatever was recorded during setup, so the counts start from zero.
        null->ClearCalls();
    }
    int Plays(std::string_view clip) const {
        int n = 0;
        // Adds 1 for each Play call of this clip. Other operations and other clips add 0.
        for (const AudioCall& c : null->Calls()) n += c.op == AudioCall::Op::Play && c.clip == clip;
        return n;
    }
    NullAudioBackend* null = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, PlayMusicDoesNotRestartThePieceAlreadyPlaying) {
    sound->PlayMusic("music_map_1");
    sound->PlayMusic("music_map_1");
    EXPECT_EQ(Plays("music_map_1"), 1);
    EXPECT_TRUE(sound->IsPlayingMusic("music_map_1"));
    // Unlike PlayMusic(), this starts the piece again even when it is already playing, so the
    // count rises to 2.
    sound->PlayMusicFromBeginning("music_map_1");
    EXPECT_EQ(Plays("music_map_1"), 2);
    // An unknown name leaves the current piece running instead of stopping it.
    sound->PlayMusic("no_such_music");
    EXPECT_TRUE(sound->IsPlayingMusic("music_map_1"));
    sound->StopMusic();
    EXPECT_FALSE(sound->IsPlayingMusic("music_map_1"));
}

TEST_F(SoundManagerTest, EffectsOverlapAndUnknownNamesDoNothing) {
    sound->PlaySfx("sfx_explosive");
    sound->PlaySfx("sfx_explosive");
    sound->PlaySfx("sfx_unknown");
    sound->PlaySfx("music_menu");  // music is not an effect
    EXPECT_EQ(Plays("sfx_explosive"), 2);
    // Both plays of the effect sound at once, and the two rejected names took no voice.
    EXPECT_EQ(null->PlayingCount(), 2);
    EXPECT_EQ(sound->GetAudioClip("music_menu"), nullptr);
    EXPECT_NE(sound->GetAudioClip("sfx_get_1_star"), nullptr);
}

TEST_F(SoundManagerTest, AQuietEffectDoesNotTurnDownTheOthers) {
    sound->PlaySfx("sfx_explosive");
    // The voice is read straight after the play, while the last recorded call still belongs to it.
    const int loud = null->Calls().back().voice;
    const float before = null->GainOf(loud);
    sound->PlaySfx("sfx_show_dialog", -20);
    const int quiet = null->Calls().back().voice;
    // The second argument is in decibels: -20 dB is 10^(-20/20), a factor of 0.1. It applies to
    // that voice alone, so the louder effect already playing keeps its gain.
    EXPECT_NEAR(null->GainOf(quiet), before * 0.1f, 1e-4);
    EXPECT_FLOAT_EQ(null->GainOf(loud), before);
}

TEST_F(SoundManagerTest, FourthMusicClipIsTheMenuMusic) {
    // Stops the test before index 3 is read from too short a list.
    ASSERT_GT(sound->MusicClips().size(), 3u);
    EXPECT_EQ(sound->MusicClips()[3]->Name(), "music_menu");
    sound->ChangeMultiplayerMenuMusic(false);
    EXPECT_TRUE(sound->IsPlayingMusic("music_arena_menu"));
    sound->ChangeMultiplayerMenuMusic(true);
    EXPECT_TRUE(sound->IsPlayingMusic("music_menu"));
}

TEST_F(SoundManagerTest, LaterDuplicateDestroysItself) {
    // The fixture's manager already sits in the persistent scene. This one starts in the active
    // scene and is gone a frame later, leaving the first in place.
    scene().CreateObject("SoundManager").AddComponent<SoundManager>();
    Frames(1);
    EXPECT_EQ(engine.Scenes().Persistent().FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<SoundManager>().size(), 0u);
}

}  // namespace
