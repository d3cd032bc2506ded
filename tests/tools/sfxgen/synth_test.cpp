/*
 * Renders short recipes at 22050 Hz and checks measured properties of the samples, such as cycle
 * counts, levels and the join at a loop's seam, instead of comparing with stored waveforms. The
 * early tests build a VoiceSpec in code and pass it straight to RenderVoice; the later ones parse
 * JSON into a book and take either the floating-point mix or the finished 16-bit clip. The last
 * two compare the files built from a whole book and the voices a sound expands into. Expected
 * values are worked out from the recipe numbers, so the two must change together.
 */
#include <gtest/gtest.h>

#include <set>

#include "sfxgen/dsp_math.h"
#include "sfxgen/output.h"
#include "sfxgen/sound_renderer.h"
#include "sfxgen/voice_renderer.h"
#include "sound_test_support.h"

namespace sfxgen {
namespace {

using testing::Book;
using testing::RisingCrossings;
using testing::Rms;
using testing::SeamBendRatio;

constexpr int kRate = 22050;

// Builds a voice whose envelope has no attack, decay or release and a sustain of 1. Its level is
// constant while it sounds, so crossings and RMS depend only on what the test then changes.
VoiceSpec Steady(Wave wave, double hz, double seconds) {
    VoiceSpec v;
    v.wave = wave;
    v.hz = hz;
    v.duration = seconds;
    v.adsr = {0.0, 0.0, 1.0, 0.0};
    return v;
}

TEST(Adsr, FollowsAttackDecaySustainAndRelease) {
    const Adsr env{0.1, 0.2, 0.5, 0.1};
    struct Case {
        double t, level;
    };
    // The gate closes at 0.5 s. Decay and release fall along a cubic: halfway through either one,
    // (1 - 0.5)^3 = 0.125 of the drop is left. At 0.2 s that gives 0.5 + 0.5 * 0.125, and at 0.55
    // s 0.5 * 0.125 = 0.0625. Times before the start or past the end give 0.
    const Case cases[] = {{0.0, 0.0}, {0.05, 0.5}, {0.1, 1.0},     {0.2, 0.5 + 0.5 * 0.125},
                          {0.3, 0.5}, {0.45, 0.5}, {0.55, 0.0625}, {0.6, 0.0},
                          {0.9, 0.0}, {-0.1, 0.0}};
    for (const Case& c : cases) EXPECT_NEAR(AdsrLevel(env, 0.5, c.t), c.level, 1e-12) << c.t;
    EXPECT_DOUBLE_EQ(AdsrEnd(env, 0.5), 0.6);
}

TEST(Adsr, ReleaseStartsFromWhereAnEarlyGateLeftIt) {
    const Adsr env{0.1, 0.2, 0.5, 0.1};
    // The gate closes halfway up the attack, at level 0.5. The release must fall from there and
    // not from the sustain level or the peak, or the note would click.
    EXPECT_NEAR(AdsrLevel(env, 0.05, 0.05), 0.5, 1e-12);
    EXPECT_NEAR(AdsrLevel(env, 0.05, 0.1), 0.5 * 0.125, 1e-12);
    // A percussive envelope is over after attack and decay however long the gate.
    EXPECT_DOUBLE_EQ(AdsrEnd({0.01, 0.2, 0.0, 0.05}, 5.0), 0.26);
}

TEST(Oscillator, EveryWaveRunsAtItsPitch) {
    struct Case {
        Wave wave;
        double transpose;
        int cycles;
    };
    // Transposition is in semitones, so 12 doubles 441 Hz to 882 and -12 halves it to 220.5. The
    // tolerance of one cycle below covers that half and a crossing lost at either end.
    const Case cases[] = {{Wave::Sine, 0, 441},     {Wave::Square, 0, 441}, {Wave::Saw, 0, 441},
                          {Wave::Triangle, 0, 441}, {Wave::Sine, 12, 882},  {Wave::Saw, -12, 220}};
    for (const Case& c : cases) {
        VoiceSpec v = Steady(c.wave, 441, 1.0);
        v.transpose = c.transpose;
        v.phase = 0.1;  // keeps the first sample off a crossing
        // The last argument is the loop length in samples; 0 renders the voice as a one-shot.
        const auto x = RenderVoice(v, 1, kRate, 0);
        EXPECT_NEAR(RisingCrossings(x), c.cycles, 1)
            << static_cast<int>(c.wave) << " " << c.transpose;
        EXPECT_LE(*std::max_element(x.begin(), x.end()), 1.2);
    }
}

TEST(Oscillator, PitchCurveAndArpeggioMoveThePitch) {
    VoiceSpec up = Steady(Wave::Sine, 200, 1.0);
    // A pitch curve held at 12 semitones for the whole second turns 200 Hz into 400.
    up.pitch = Curve({{0.0, 12.0}, {1.0, 12.0}}, false);
    EXPECT_NEAR(RisingCrossings(RenderVoice(up, 1, kRate, 0)), 400, 1);

    VoiceSpec arp = Steady(Wave::Sine, 200, 1.0);
    arp.arpSteps = {0, 12};  // half the time at 200 Hz, half at 400 Hz
    arp.arpRate = 10;
    EXPECT_NEAR(RisingCrossings(RenderVoice(arp, 1, kRate, 0)), 300, 2);

    VoiceSpec note = Steady(Wave::Sine, 0, 1.0);
    // Steady stored a frequency of 0, which still counts as set. Clearing the optional leaves the
    // note as the only source of pitch: MIDI 57 is an octave below 69 (440 Hz), so 220 Hz.
    note.hz.reset();
    note.note = 57;  // A3
    EXPECT_NEAR(RisingCrossings(RenderVoice(note, 1, kRate, 0)), 220, 1);
}

TEST(Oscillator, FrequencyModulationStaysBelowNyquist) {
    VoiceSpec plain = Steady(Wave::Sine, 200, 0.2);
    VoiceSpec fm = plain;
    fm.fmRatio = 3.5;
    fm.fmIndex = Curve(5.0);
    // At 200 Hz the modulator runs at 3.5 * 200 = 700 Hz and the first upper sideband lies at 900
    // Hz, far below the Nyquist limit of 11025 Hz, so the modulation must be audible in the
    // samples.
    EXPECT_NE(RenderVoice(fm, 1, kRate, 0), RenderVoice(plain, 1, kRate, 0));
    // At 4 kHz even the first sideband pair (4 kHz + 14 kHz) would fold back: no FM is left.
    plain.hz = fm.hz = 4000.0;
    const auto a = RenderVoice(fm, 1, kRate, 0);
    const auto b = RenderVoice(plain, 1, kRate, 0);
    ASSERT_EQ(a.size(), b.size());
    // The tolerance asks for the plain sine itself: a modulation that was merely reduced would
    // still fail.
    for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-12) << i;
}

TEST(Filters, PassTheirBandAndCutTheRest) {
    struct Case {
        FilterType type;
        double cutoff, q, probe;
        bool passes;
    };
    // Each low-pass and high-pass pair runs with a q of 0 and of 0.7, so both settings must meet
    // the same limits. The band-pass is probed at its centre and two octaves to either side.
    const Case cases[] = {
        {FilterType::Lowpass, 300, 0, 60, true},
        {FilterType::Lowpass, 300, 0, 6000, false},
        {FilterType::Lowpass, 300, 0.7, 60, true},
        {FilterType::Lowpass, 300, 0.7, 6000, false},
        {FilterType::Highpass, 3000, 0, 8000, true},
        {FilterType::Highpass, 3000, 0, 100, false},
        {FilterType::Highpass, 3000, 0.7, 8000, true},
        {FilterType::Highpass, 3000, 0.7, 100, false},
        {FilterType::Bandpass, 1000, 5, 1000, true},
        {FilterType::Bandpass, 1000, 5, 250, false},
        {FilterType::Bandpass, 1000, 5, 4000, false},
    };
    for (const Case& c : cases) {
        VoiceSpec v = Steady(Wave::Sine, c.probe, 0.5);
        FilterSpec f;
        f.type = c.type;
        f.hz = Curve(c.cutoff);
        f.q = c.q;
        v.filters = {f};
        // A full-scale sine has an RMS of sqrt(0.5), so dividing by it turns the measured level
        // into the filter's gain at the probe frequency.
        const double gain = Rms(RenderVoice(v, 1, kRate, 0), kRate / 10) / std::sqrt(0.5);
        if (c.passes) {
            EXPECT_GT(gain, 0.8) << static_cast<int>(c.type) << " " << c.q << " at " << c.probe;
        } else {
            EXPECT_LT(gain, 0.25) << static_cast<int>(c.type) << " " << c.q << " at " << c.probe;
        }
    }
}

TEST(HeldVoice, SnapsToWholeCyclesSoTheLoopHasNoSeam) {
    // 441.3 Hz does not fit a whole number of cycles into a 1 s loop: unsnapped, the seam would
    // jump by a third of a cycle.
    VoiceSpec sine = Steady(Wave::Sine, 441.3, 1.0);
    sine.hold = true;
    VoiceSpec rich = Steady(Wave::Saw, 100.3, 1.0);
    rich.hold = true;
    // None of these modulation rates completes whole cycles in 1 s either, and the echo outlasts
    // the loop's end. All of them have to fit the loop, since one misfit alone would leave a step
    // at the seam.
    rich.vibrato = {5.3, 0.3, 0.0, Wave::Sine};
    rich.tremolo = {3.1, 0.5, 0.0, Wave::Triangle};
    FilterSpec sweep;
    sweep.hz = Curve(800);
    sweep.q = 3;
    sweep.lfo = {2.2, 12, 0.0, Wave::Sine};
    rich.filters = {sweep};
    rich.echo = {0.123, 0.5, 0.4};
    for (const VoiceSpec& v : {sine, rich}) {
        const auto x = RenderVoice(v, 1, kRate, kRate);
        ASSERT_EQ(x.size(), static_cast<size_t>(kRate));
        EXPECT_LT(SeamBendRatio(x), 1.05);
    }
    // Snapping goes to the nearest whole count, 441.3 to 441, so the pitch moves by less than half
    // a cycle per loop.
    EXPECT_NEAR(RisingCrossings(RenderVoice(sine, 1, kRate, kRate)), 441, 1);
}

TEST(LoopSound, TailsWrapRoundToTheStart) {
    const auto book =
        Book(R"({"sounds": [{"name": "wrap", "kind": "sfx", "loop": true, "length": 0.5,
        "voices": [{"wave": "sine", "hz": 300, "at": 0.4, "duration": 0.2, "adsr": [0.01, 0, 1, 0.05]}]}]})");
    const auto mix = RenderMix(book, book.sounds[0]);
    ASSERT_EQ(mix.size(), static_cast<size_t>(kRate / 2));
    // The note sounds from 0.4 s to 0.65 s: its last 0.15 s play at the start of the loop.
    EXPECT_GT(Rms(std::vector<double>(mix.begin(), mix.begin() + kRate / 10)), 0.3);
    // From 0.2 s to 0.3 s the wrapped tail is over and the note has not started again at 0.4 s, so
    // this stretch must be silent.
    EXPECT_LT(Rms(std::vector<double>(mix.begin() + kRate / 5, mix.begin() + kRate * 3 / 10)),
              1e-3);
    EXPECT_LT(SeamBendRatio(mix), 1.05);
}

TEST(LoopSound, MusicLoopsOnItsBarsAndEchoesWrap) {
    const auto book = Book(R"({
        "instruments": {"beep": {"voices": [{"wave": "triangle", "adsr": [0.005, 0.1, 0.5, 0.1]}]}},
        "sounds": [{"name": "tune", "kind": "music", "tempo": 120, "bars": 1,
                    "master": {"echo": {"time": 0.25, "feedback": 0.5, "mix": 0.5}, "reverb": {"mix": 0.3}},
                    "tracks": [{"instrument": "beep", "pattern": "C4 . E4 . G4 . C5 . E5 . G5 . C6 . . ."}]}]})");
    const auto mix = RenderMix(book, book.sounds[0]);
    ASSERT_EQ(mix.size(), static_cast<size_t>(2 * kRate));  // one bar of 4 beats at 120 bpm
    // The last note ends at 1.75 s; its echoes and the reverb carry on past the seam.
    EXPECT_GT(std::abs(mix[0]) + std::abs(mix[1]) + std::abs(mix[2]), 0.0);
    const auto clip = RenderSound(book, book.sounds[0]);
    // Checked on the 16-bit samples, so the scaling and rounding after the mix are covered as
    // well.
    EXPECT_LT(SeamBendRatio(clip.pcm), 1.05);
}

TEST(OneShot, StartsAndEndsOnSilenceAndEndsWhenTheTailFades) {
    const auto book = Book(R"({"sounds": [{"name": "beep", "kind": "sfx",
        "voices": [{"wave": "square", "hz": 700, "duration": 0.2, "adsr": [0, 0, 1, 0.05]}],
        "master": {"echo": {"time": 0.1, "feedback": 0.5, "mix": 0.5}}}]})");
    const RenderedSound s = RenderSound(book, book.sounds[0]);
    // The recipe has no attack, so nothing in it fades the start in; the zero first sample has to
    // come from the rendering.
    EXPECT_EQ(s.pcm.front(), 0);
    EXPECT_EQ(s.pcm.back(), 0);
    // 0.25 s of note, then echoes every 0.1 s, each 6 dB down from the last: the ninth is the
    // last one above -60 dB of the peak, ending near 1.15 s.
    EXPECT_GT(s.Seconds(), 1.0);
    EXPECT_LT(s.Seconds(), 1.3);
    // Releasing the last echo, the clip does not end on a hard step.
    EXPECT_LT(std::abs(s.pcm[s.pcm.size() - 2]), 3000);
}

TEST(Normalisation, PeaksLandOnTheRecipeLevel) {
    const auto book = Book(R"({"sounds": [
        {"name": "fx", "kind": "sfx", "voices": [{"wave": "sine", "hz": 300, "duration": 0.1, "gain": -30}]},
        {"name": "quiet", "kind": "sfx", "peak": -12, "voices": [{"wave": "noise", "duration": 0.1, "gain": 20}]},
        {"name": "song", "kind": "music", "length": 1, "voices": [{"wave": "saw", "hz": 110, "hold": true}]}]})");
    // The default peak is -1 dB for effects and -3 dB for music, and "peak" overrides it. In
    // samples that is about 29204, 8231 and 23197. The voice gains of -30 and +20 dB must not show
    // in the result, because the finished mix is scaled to its peak.
    const double expected[] = {-1.0, -12.0, -3.0};
    for (size_t i = 0; i < book.sounds.size(); ++i) {
        const auto pcm = RenderSound(book, book.sounds[i]).pcm;
        int peak = 0;
        for (const int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_NEAR(peak, 32767 * DbToGain(expected[i]), 1.0) << book.sounds[i].name;
    }
}

TEST(Determinism, SameRecipesGiveTheSameBytesOnAnyNumberOfThreads) {
    const auto book = Book(R"({"sounds": [
        {"name": "a", "kind": "sfx", "voices": [{"wave": "noise", "duration": 0.2, "repeat": {"count": 4, "every": 0.05, "jitter": 0.5}}]},
        {"name": "b", "kind": "sfx", "voices": [{"wave": "noise", "duration": 0.2, "repeat": {"count": 4, "every": 0.05, "jitter": 0.5}}]},
        {"name": "c", "kind": "sfx", "seed": 5, "voices": [{"wave": "noise", "duration": 0.2, "repeat": {"count": 4, "every": 0.05, "jitter": 0.5}}]},
        {"name": "d", "kind": "sfx", "voices": [{"wave": "saw", "hz": 90, "unison": {"count": 3, "detune": 20}, "duration": 0.3}]}]})");
    // The second argument is the number of threads. Output must not depend on which thread renders
    // a sound or in what order they finish, so random numbers have to come from the recipe and not
    // from shared state.
    const auto one = BuildFiles(RenderAll(book, 1), book.sampleRate);
    const auto many = BuildFiles(RenderAll(book, 4), book.sampleRate);
    EXPECT_EQ(one, many);
    EXPECT_EQ(one, BuildFiles(RenderAll(book, 3), book.sampleRate));
    // The noise is seeded from the name (and an optional seed), so equal recipes still differ.
    EXPECT_NE(one.at("a.wav"), one.at("b.wav"));
    // The same name and voices as "c" above without the seed of 5, so only the seed can make the
    // bytes differ.
    EXPECT_NE(one.at("c.wav"), BuildFiles(RenderAll(Book(R"({"sounds": [{"name": "c", "kind": "sfx",
        "voices": [{"wave": "noise", "duration": 0.2, "repeat": {"count": 4, "every": 0.05, "jitter": 0.5}}]}]})"),
                                                    1),
                                          book.sampleRate)
                                   .at("c.wav"));
}

TEST(Expansion, RepeatsUnisonAndInstrumentsBecomeVoices) {
    const auto book = Book(R"({
        "instruments": {"kit": {"note": "C2", "voices": [{"wave": "sine", "adsr": [0, 0.1, 0, 0]},
                                                         {"wave": "noise", "adsr": [0, 0.05, 0, 0]},
                                                         {"wave": "sine", "hz": 1000, "adsr": [0, 0.05, 0, 0]}]}},
        "sounds": [{"name": "x", "kind": "sfx", "voices": [
            {"wave": "sine", "hz": 100, "duration": 0.1, "repeat": {"count": 3, "every": 0.2, "gainStep": -6, "pitchStep": 12},
             "unison": {"count": 2, "detune": 10}},
            {"instrument": "kit", "note": ["E3", "G3"], "at": 1.0, "duration": 0.3, "gain": -2}]}]})");
    const auto voices = ExpandVoices(book, book.sounds[0]);
    // Three repeats of two unison voices come first, then two notes of three kit voices. Repeats
    // are the outer loop: 0 and 1 belong to the first hit, 2 and 3 to the second, 4 and 5 to the
    // third. E3 gives 6 to 8 and G3 gives 9 to 11.
    ASSERT_EQ(voices.size(), 3u * 2u + 2u * 3u);
    EXPECT_DOUBLE_EQ(voices[2].params.at, 0.2);
    EXPECT_DOUBLE_EQ(voices[4].params.transpose - voices[0].params.transpose, 24.0);
    EXPECT_NEAR(voices[1].params.transpose - voices[0].params.transpose, 0.2, 1e-12);  // ±10 cents
    // Two gain steps of -6 dB make -12. Two unison voices share the power, which takes another 10
    // * log10(2) = 3.01 dB off each.
    EXPECT_NEAR(voices[4].params.gainDb, -12.0 - 3.0103, 1e-3);  // step and unison share
    // The played note reaches tonal voices without a pitch of their own; noise stays white.
    EXPECT_EQ(voices[6].params.note, 52.0);
    EXPECT_FALSE(voices[7].params.note.has_value());
    EXPECT_FALSE(voices[7].params.hz.has_value());
    EXPECT_EQ(voices[8].params.hz, 1000.0);
    EXPECT_EQ(voices[9].params.note, 55.0);
    // Start, length and gain set where the instrument is played are handed down to its voices.
    EXPECT_DOUBLE_EQ(voices[9].params.at, 1.0);
    EXPECT_DOUBLE_EQ(*voices[9].params.duration, 0.3);
    EXPECT_DOUBLE_EQ(voices[9].params.gainDb, -2.0);
    // Each expanded voice needs a seed of its own, or layered copies of a noise would be identical
    // and simply add up louder.
    std::set<uint64_t> seeds;
    for (const auto& v : voices) seeds.insert(v.seed);
    EXPECT_EQ(seeds.size(), voices.size());
}

}  // namespace
}  // namespace sfxgen
