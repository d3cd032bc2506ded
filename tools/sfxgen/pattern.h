#pragma once

#include <string>
#include <vector>

#include "sfxgen/recipe.h"

namespace sfxgen {

// One triggered step of a pattern.
struct PatternNote {
    int step = 0;
    int length = 1;             // steps until the next non-hold token
    std::vector<double> notes;  // MIDI notes; empty: the instrument's default note
    double gainDb = 0.0;
};

struct Pattern {
    int steps = 0;
    std::vector<PatternNote> notes;
};

// Tracker-style pattern text, one token per step separated by spaces ("|" marks bars and is
// ignored): "." rest, "-" hold the previous note, "x" hit the default note, "X" accented hit,
// "o" ghost hit, a note name ("C4", "F#3", "Bb2") or a chord ("A3+C4+E4"), optionally followed by
// "!" (accent) or "?" (ghost). Throws RecipeError for an unknown token.
Pattern ParsePattern(const std::string& text);

// The track's patterns in order, repeated to fill the sound's bars, as timed note events.
// Throws RecipeError when the sequence does not divide the sound's length.
std::vector<NoteEvent> ExpandTrack(const Track& track, const SoundRecipe& sound,
                                   double defaultNote);

// Duration of a sound built from bars, in seconds.
double BarsLength(const SoundRecipe& sound);

}  // namespace sfxgen
