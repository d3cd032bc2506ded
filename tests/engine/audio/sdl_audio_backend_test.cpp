/*
 * Runs the real SDL_mixer backend against files written on the spot, checking clip lengths, voice
 * ids and channel limits. Unlike tests with simulated frames, playback here passes in real time,
 * so waiting for a sound to end means sleeping.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "engine/audio/sdl_audio_backend.h"
#include "engine/audio/wav_fixture.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::WriteWav;

namespace {

// SDL_mixer itself, on SDL's dummy audio driver (no sound card needed).
class SdlAudioBackendTest : public testing::Test {
  protected:
    void SetUp() override {
        // The driver must be chosen before the backend opens the audio device; the final 1
        // overrides a value already in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        try {
            backend = std::make_unique<SdlAudioBackend>(8);
        } catch (const std::exception& e) {
            // Skipping in SetUp keeps the test body from running, so no test dereferences the
            // empty backend pointer.
            GTEST_SKIP() << e.what();
        }
    }
    // Declared before the backend, so it is destroyed after it and the files outlast the mixer.
    TempDir dir{"brindle-mixer"};
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, ClipLengthSurvivesResamplingToTheDevice) {
    WriteWav(dir.path() / "a.wav", 0.5, 22050, 1, 16);
    WriteWav(dir.path() / "b.wav", 0.2, 44100, 2, 8);
    const AudioClipPtr a = backend->Load(dir.path() / "a.wav", "a");
    const AudioClipPtr b = backend->Load(dir.path() / "b.wav", "b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(a->Length(), 0.5, 2e-3);
    EXPECT_NEAR(b->Length(), 0.2, 2e-3);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load reads them.
    std::ofstream(dir.path() / "bad.wav") << "nope";
    EXPECT_EQ(backend->Load(dir.path() / "bad.wav", "bad"), nullptr);
}

TEST_F(SdlAudioBackendTest, VoicesOverlapStopAndRunOutOfChannels) {
    WriteWav(dir.path() / "long.wav", 5.0);
    const AudioClipPtr clip = backend->Load(dir.path() / "long.wav", "long");
    ASSERT_NE(clip, nullptr);
    std::vector<int> voices;
    for (int i = 0; i < 8; ++i) voices.push_back(backend->Play(*clip, false, 0.5f));
    for (int v : voices) {
        EXPECT_NE(v, 0);
        EXPECT_TRUE(backend->IsPlaying(v));
    }
    EXPECT_EQ(backend->Play(*clip, false, 1), 0) << "all eight channels are busy";
    // Stopping one voice frees one channel. The next Play must return a new id for it, or the old
    // id would report the new sound as its own.
    backend->Stop(voices[3]);
    EXPECT_FALSE(backend->IsPlaying(voices[3]));
    const int reused = backend->Play(*clip, true, 1);
    EXPECT_NE(reused, 0) << "the freed channel takes the next voice";
    EXPECT_FALSE(backend->IsPlaying(voices[3])) << "an old voice id never reads a new sound";
    EXPECT_TRUE(backend->IsPlaying(reused));
}

TEST_F(SdlAudioBackendTest, AShortClipEndsOnItsOwn) {
    WriteWav(dir.path() / "blip.wav", 0.05);
    const AudioClipPtr clip = backend->Load(dir.path() / "blip.wav", "blip");
    ASSERT_NE(clip, nullptr);
    const int v = backend->Play(*clip, false, 1);
    ASSERT_TRUE(backend->IsPlaying(v));
    // Polls for at most 200 × 10 ms, about two seconds, for a clip of 0.05 s, so a stuck voice
    // fails the test instead of hanging it.
    for (int i = 0; i < 200 && backend->IsPlaying(v); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    backend->Advance(0);
    EXPECT_FALSE(backend->IsPlaying(v));
}

}  // namespace
