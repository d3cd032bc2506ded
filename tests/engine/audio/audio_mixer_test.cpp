/*
 * Pins down the mixer's decibel arithmetic and its named volume parameters: which names it
 * accepts, how values are clamped and when the change listener runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_mixer.h"

using namespace engine;

namespace {

TEST(AudioMixer, DecibelsToGain) {
    struct Case {
        float decibels, gain;
    } cases[] = {
        {0, 1},
        {-6.0206f, 0.5f},
        {-20, 0.1f},
        {-40, 0.01f},
        {6.0206f, 2},
        {20, 10},
        {35, 10},  // capped at +20 dB
        {-79.9f, 1.0116e-4f},
        {-80, 0},
        {-120, 0},
        {NAN, 0},
    };
    // The tolerance is relative, 0.01 for a gain of 10, plus a tiny absolute part so that zero
    // gains can be compared too. The -79.9 and -80 rows show the cut to silence: about 0.0001 just
    // above the floor, exactly 0 at it.
    for (const Case& c : cases)
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-7f)
            << c.decibels << " dB";
    for (float g : {1.0f, 0.5f, 0.1f, 2.0f})
        EXPECT_NEAR(AudioMixer::DecibelsToGain(AudioMixer::GainToDecibels(g)), g, 1e-5f);
    EXPECT_EQ(AudioMixer::GainToDecibels(0), AudioMixer::kMinDecibels);
}

TEST(AudioMixer, ExposesMusicAndSfxVolumesOnly) {
    AudioMixer mixer;
    int changes = 0;
    mixer.SetChangeListener([&] { ++changes; });
    EXPECT_TRUE(mixer.SetFloat("musicVolume", -20));
    EXPECT_TRUE(mixer.SetFloat("sfxVolume", 200));
    EXPECT_FALSE(mixer.SetFloat("masterVolume", 0));
    // A clamped value still notifies the listener; a refused name does not.
    EXPECT_EQ(changes, 2);
    float db = 0;
    EXPECT_TRUE(mixer.GetFloat("musicVolume", db));
    EXPECT_FLOAT_EQ(db, -20);
    EXPECT_TRUE(mixer.GetFloat("sfxVolume", db));
    EXPECT_FLOAT_EQ(db, AudioMixer::kMaxDecibels) << "kept inside the range";
    EXPECT_FALSE(mixer.GetFloat("MusicVolume", db)) << "names are exact";
    EXPECT_NEAR(mixer.GroupGain(AudioGroup::Music), 0.1f, 1e-6f);
}

}  // namespace
