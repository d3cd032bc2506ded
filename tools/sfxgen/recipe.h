#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sfxgen/curve.h"

namespace sfxgen {

// A recipe that cannot be read; the message names the sound and the field.
class RecipeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Adsr {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
};

// A low-frequency oscillator; `depth` is in semitones for vibrato and filter sweeps, 0..1 for
// tremolo. `delay` fades the modulation in.
struct Lfo {
    double rate = 0.0;
    double depth = 0.0;
    double delay = 0.0;
    Wave wave = Wave::Sine;
    bool Active() const { return rate > 0.0 && depth != 0.0; }
};

enum class FilterType { Lowpass, Highpass, Bandpass, Formant };

struct FilterSpec {
    FilterType type = FilterType::Lowpass;
    Curve hz;        // cut-off or centre
    double q = 0.0;  // 0: one-pole low/high pass; > 0: resonant (state-variable) filter
    Lfo lfo;         // cut-off sweep in semitones
    std::vector<std::pair<double, std::string>> vowels;  // formant targets over time
};

struct Distortion {
    double driveDb = 0.0;  // tanh saturation with this input gain
    int bits = 0;          // > 0: quantise to this many bits
};

struct Echo {
    double time = 0.0;
    double feedback = 0.0;
    double mix = 0.0;
    bool Active() const { return time > 0.0 && mix > 0.0; }
};

// Layered copies of a voice: `count` copies, each `every` seconds later, with per-copy gain and
// pitch steps and seeded jitter in time (fraction of `every`) and pitch (semitones).
struct Repeat {
    int count = 1;
    double every = 0.0;
    double gainStepDb = 0.0;
    double pitchStep = 0.0;
    double jitter = 0.0;
    double pitchJitter = 0.0;
};

// Detuned copies played together (thickens leads and pads).
struct Unison {
    int count = 1;
    double detuneCents = 0.0;
};

struct VoiceSpec {
    Wave wave = Wave::Sine;
    double duty = 0.5;
    std::optional<double> hz;        // fixed frequency (noise: sample-and-hold rate)
    std::optional<double> note;      // MIDI note; an instrument's played note fills it
    double transpose = 0.0;          // semitones
    double phase = 0.0;              // start phase in cycles
    double at = 0.0;                 // start time in seconds
    std::optional<double> duration;  // gate time in seconds
    Adsr adsr;
    std::optional<Curve> amp;  // breakpoint amplitude, replaces the ADSR
    double gainDb = 0.0;
    Curve pitch;         // semitones over time
    double sweep = 0.0;  // semitones per second
    Lfo vibrato;
    Lfo tremolo;
    std::vector<double> arpSteps;  // semitone offsets cycled at arpRate steps per second
    double arpRate = 0.0;
    double fmRatio = 1.0;  // modulator frequency / carrier frequency (sine only)
    Curve fmIndex;         // modulation index over time (0: no FM)
    std::vector<FilterSpec> filters;
    Distortion distortion;
    Echo echo;
    Repeat repeat;
    Unison unison;
    bool hold = false;  // sustained for the whole loop and made exactly periodic
};

// A named set of voices played at a note.
struct Instrument {
    std::vector<VoiceSpec> voices;
    double defaultNote = 60.0;
};

// One note or hit of an instrument placed in time (from a track or from a sound's event list).
struct NoteEvent {
    std::string instrument;
    std::vector<double> notes;  // several for a chord
    double at = 0.0;
    double gate = 0.0;
    double gainDb = 0.0;
};

struct Track {
    std::string instrument;
    double gainDb = 0.0;
    double transpose = 0.0;
    double gate = 1.0;     // fraction of the written length a note is held
    int stepsPerBeat = 0;  // 0: the sound's own
    std::vector<std::string> patterns;
    std::vector<int> order;
};

struct ReverbSpec {
    double mix = 0.0;
    double room = 0.8;  // comb feedback
    double damp = 0.3;  // high-frequency damping inside the tail
    bool Active() const { return mix > 0.0; }
};

struct MasterSpec {
    std::vector<FilterSpec> filters;
    Distortion distortion;
    Echo echo;
    ReverbSpec reverb;
};

enum class SoundKind { Music, Sfx };

struct SoundRecipe {
    std::string name;
    SoundKind kind = SoundKind::Sfx;
    bool loop = false;
    std::optional<double> length;  // seconds; required for loops without tracks
    double tempo = 120.0;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    int bars = 0;
    double peakDb = -1.0;
    uint64_t seed = 0;
    std::vector<VoiceSpec> voices;
    std::vector<NoteEvent> events;
    std::vector<Track> tracks;
    std::map<std::string, Instrument> instruments;  // local, looked up before the shared ones
    MasterSpec master;
};

struct RecipeBook {
    int sampleRate = 22050;
    std::map<std::string, Instrument> instruments;
    std::vector<SoundRecipe> sounds;

    const Instrument* FindInstrument(const SoundRecipe& sound, const std::string& name) const;
};

// Parses and validates a recipe document; throws RecipeError naming what is wrong.
RecipeBook ParseRecipes(const nlohmann::ordered_json& doc);
RecipeBook LoadRecipes(const std::filesystem::path& file);

// "C4" → 60, "F#3" → 54, "Bb2" → 46; nullopt when the text is no note name.
std::optional<double> ParseNoteName(const std::string& text);

}  // namespace sfxgen
