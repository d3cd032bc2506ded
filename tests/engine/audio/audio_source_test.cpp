/*
 * AudioSource components play through an AudioModule whose backend is a NullAudioBackend, so no
 * sound device is involved and the tests read back what was asked of it. The fixture writes two
 * short WAV files, hands the backend to the module and keeps a plain pointer to it for inspection.
 * Voices end as engine frames pass at 1/60 s each, which lets the tests predict from frame counts
 * which sounds are still playing.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/wav_fixture.h"
#include "support/headless_engine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::WriteWav;
using Op = AudioCall::Op;

namespace {

class AudioSourceTest : public testing_support::HeadlessEngineTest {
  protected:
    AudioSourceTest() : dir("brindle-audio") {
        WriteWav(dir.path() / "Sound/sfx_shot.wav", 0.25);
        WriteWav(dir.path() / "Sound/music_menu.wav", 2.0);
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move below: afterwards the module owns the backend and the local
        // unique_ptr is empty. The pointer is valid only while the module keeps that backend.
        null = backend.get();
        audio = &engine.AddModule<AudioModule>(std::move(backend), dir.path());
    }

    AudioSource& MakeSource(AudioGroup group) {
        return scene().CreateObject("sound").AddComponent<AudioSource>(group);
    }

    // Filters the backend's log by operation and keeps its order, so index 0 is the earliest such
    // call. The result is a copy, unaffected by calls made later.
    std::vector<AudioCall> CallsOf(Op op) const {
        std::vector<AudioCall> out;
        for (const AudioCall& c : null->Calls())
            if (c.op == op) out.push_back(c);
        return out;
    }

    TempDir dir;
    NullAudioBackend* null;
    AudioModule* audio;
};

TEST_F(AudioSourceTest, ClipsLoadOnceByResourcePathWithTheirLength) {
    const AudioClipPtr clip = audio->LoadClip("Sound/sfx_shot");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "sfx_shot");
    EXPECT_NEAR(clip->Length(), 0.25, 1e-4);
    EXPECT_EQ(audio->LoadClip("Sound/sfx_shot"), clip);
    EXPECT_EQ(audio->LoadClip("Sound/sfx_missing"), nullptr);
    EXPECT_EQ(audio->LoadClip("Sound/sfx_missing"), nullptr);
    // Four requests over two paths leave a single logged Load: the repeated hit returned the same
    // clip, and neither request for the missing file was logged.
    EXPECT_EQ(CallsOf(Op::Load).size(), 1u) << "each file is read once, misses are remembered";
}

TEST_F(AudioSourceTest, MusicLoopsUntilStoppedAndUnloads) {
    AudioSource& music = MakeSource(AudioGroup::Music);
    music.SetLoop(true);
    music.SetClip(audio->LoadClip("Sound/music_menu"));
    music.Play();
    ASSERT_EQ(CallsOf(Op::Play).size(), 1u);
    EXPECT_TRUE(CallsOf(Op::Play)[0].loop);
    EXPECT_EQ(CallsOf(Op::Play)[0].clip, "music_menu");
    Frames(600);  // ten seconds: five times the clip's length
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Clip()->Name(), "music_menu");

    music.SetClip(nullptr);
    EXPECT_FALSE(music.IsPlaying()) << "unloading stops it";
    EXPECT_EQ(CallsOf(Op::Stop).size(), 1u);
    music.Play();
    EXPECT_EQ(CallsOf(Op::Play).size(), 1u) << "nothing to play without a clip";
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndByThemselves) {
    AudioSource& sfx = MakeSource(AudioGroup::Sfx);
    const AudioClipPtr shot = audio->LoadClip("Sound/sfx_shot");
    sfx.PlayOneShot(shot);
    Frames(6);  // 0.1 s: the first is still sounding
    sfx.PlayOneShot(shot);
    sfx.PlayOneShot(shot, 0.5f);
    EXPECT_EQ(sfx.PlayingOneShots(), 3);
    EXPECT_EQ(null->PlayingCount(), 3);
    // Index 0 is the shot from six frames earlier; 1 and 2 are the full and the half volume shots
    // just started.
    const auto plays = CallsOf(Op::Play);
    EXPECT_FLOAT_EQ(plays[2].gain, plays[1].gain * 0.5f) << "the scale applies to that shot";
    // The first shot is now 16 frames old, 0.267 s against its 0.25 s length; the other two are at
    // 0.167 s. Ten more frames take those to 0.333 s.
    Frames(10);
    EXPECT_EQ(sfx.PlayingOneShots(), 2) << "the first ended after its 0.25 s";
    Frames(10);
    EXPECT_EQ(sfx.PlayingOneShots(), 0);
    EXPECT_FALSE(sfx.IsPlaying()) << "one-shots are not the source's clip";

    sfx.PlayOneShot(shot);
    sfx.PlayOneShot(shot);
    sfx.Stop();
    EXPECT_EQ(null->PlayingCount(), 0) << "Stop ends every one-shot too";
}

TEST_F(AudioSourceTest, GainCombinesGroupDecibelsVolumeAndMutes) {
    AudioSource& sfx = MakeSource(AudioGroup::Sfx);
    AudioSource& music = MakeSource(AudioGroup::Music);
    music.SetLoop(true);
    music.SetClip(audio->LoadClip("Sound/music_menu"));
    music.Play();
    sfx.SetLoop(true);
    sfx.SetClip(audio->LoadClip("Sound/sfx_shot"));
    sfx.Play();
    // Voices are told apart by start order: music was played first, the effect second.
    const int musicVoice = CallsOf(Op::Play)[0].voice, sfxVoice = CallsOf(Op::Play)[1].voice;
    const float full = AudioModule::kHeadroom;
    EXPECT_FLOAT_EQ(null->GainOf(sfxVoice), full);

    // Steps build on each other, so their order matters. For the effect, -20 dB gives 0.1, volume
    // 0.5 halves that to 0.05, and the last step's volume of 7 is held at 1, which brings back
    // 0.1. For the music, 12 dB is a factor of about 4, and the resulting gain stops at 1.
    struct Step {
        std::function<void()> change;
        float sfxGain, musicGain;
    } steps[] = {
        {[&] { audio->Mixer().SetFloat("sfxVolume", -20); }, full * 0.1f, full},
        {[&] { sfx.SetVolume(0.5f); }, full * 0.05f, full},
        {[&] { audio->Mixer().SetFloat("musicVolume", 6.0206f); }, full * 0.05f, 1},
        {[&] { audio->Mixer().SetFloat("musicVolume", 12); }, full * 0.05f, 1},  // clamped
        {[&] { sfx.SetMute(true); }, 0, 1},
        {[&] { audio->SetMasterMute(true); }, 0, 0},
        {[&] {
             audio->SetMasterMute(false);
             sfx.SetMute(false);
         },
         full * 0.05f, 1},
        {[&] { sfx.SetVolume(7); }, full * 0.1f, 1},  // volume is kept within 0…1
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        EXPECT_NEAR(null->GainOf(sfxVoice), steps[i].sfxGain, 1e-6f) << "step " << i;
        EXPECT_NEAR(null->GainOf(musicVoice), steps[i].musicGain, 1e-6f) << "step " << i;
    }
    // A new sound starts at the current gain.
    sfx.PlayOneShot(audio->LoadClip("Sound/sfx_shot"));
    EXPECT_NEAR(CallsOf(Op::Play).back().gain, full * 0.1f, 1e-6f);
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectSilencesIt) {
    AudioSource& hum = MakeSource(AudioGroup::Sfx);
    hum.SetLoop(true);
    // The object is already active when this is set, so the flag is exercised by the reactivation
    // below rather than by creation.
    hum.playOnAwake = true;
    hum.SetClip(audio->LoadClip("Sound/sfx_shot"));
    hum.gameObject().SetActive(false);
    EXPECT_EQ(null->PlayingCount(), 0);
    hum.gameObject().SetActive(true);
    EXPECT_EQ(null->PlayingCount(), 1) << "play on awake starts it again when enabled";
    hum.PlayOneShot(audio->LoadClip("Sound/sfx_shot"));
    scene().Destroy(hum.gameObject());
    // Destroy takes effect at the end of a frame, so one has to pass before the voices are
    // counted. Both the looping clip and the one-shot must be gone, from the backend and from the
    // module's own count.
    Frames(1);
    EXPECT_EQ(null->PlayingCount(), 0);
    EXPECT_EQ(audio->VoiceCount(), 0);
}

// Uses a bare engine instead of the fixture so that no AudioModule exists; the calls must then do
// nothing, even with a null clip.
TEST(AudioSourceWithoutModule, IsSilentAndSafe) {
    Engine engine(EngineConfig{true, 1, 8});
    AudioSource& s = engine.ActiveScene().CreateObject("s").AddComponent<AudioSource>();
    s.Play();
    s.PlayOneShot(nullptr);
    s.SetVolume(0.3f);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.PlayingOneShots(), 0);
    EXPECT_EQ(AudioModule::Find(), nullptr);
}

}  // namespace
