/*
 * Turns pattern text into timed notes for a track. ParsePattern splits the text into tokens and
 * counts steps, with ParseTrigger decoding the tokens that start a note. ExpandTrack joins the
 * parsed patterns into one sequence, repeats it until the bars are full and only then converts
 * steps to seconds, so positions stay whole numbers until the end and no rounding error builds up.
 */
#include "sfxgen/pattern.h"

#include <sstream>

namespace sfxgen {

namespace {

constexpr double kAccentDb = 3.0;
constexpr double kGhostDb = -8.0;

PatternNote ParseTrigger(const std::string& token, int step) {
    PatternNote note;
    note.step = step;
    // `notes` stays empty for the three plain hits; ExpandTrack puts the default note in.
    if (token == "x") return note;
    if (token == "X") {
        note.gainDb = kAccentDb;
        return note;
    }
    if (token == "o") {
        note.gainDb = kGhostDb;
        return note;
    }
    std::string body = token;
    if (body.back() == '!' || body.back() == '?') {
        note.gainDb = body.back() == '!' ? kAccentDb : kGhostDb;
        body.pop_back();
    }
    // std::getline yields no empty last part, so without this test "C4+" would pass as "C4". The
    // empty part of "+C4" is refused by ParseNoteName.
    if (body.empty() || body.back() == '+')
        throw RecipeError("unknown pattern token \"" + token + "\"");
    std::stringstream parts(body);
    std::string name;
    while (std::getline(parts, name, '+')) {
        const auto midi = ParseNoteName(name);
        if (!midi) throw RecipeError("unknown pattern token \"" + token + "\"");
        note.notes.push_back(*midi);
    }
    if (note.notes.empty()) throw RecipeError("unknown pattern token \"" + token + "\"");
    return note;
}

}  // namespace

Pattern ParsePattern(const std::string& text) {
    Pattern pattern;
    std::stringstream in(text);
    std::string token;
    bool open = false;  // whether a "-" extends the last note
    while (in >> token) {
        if (token == "|") continue;
        if (token == "-") {
            // After a rest, or at the start, the hold only takes up a step: "C4 - . -" gives one
            // note of length 2 in 4 steps.
            if (open) ++pattern.notes.back().length;
        } else if (token == ".") {
            open = false;
        } else {
            pattern.notes.push_back(ParseTrigger(token, pattern.steps));
            open = true;
        }
        ++pattern.steps;
    }
    return pattern;
}

// For example, 2 bars of 4 beats at tempo 120 last 2 · 4 · 60 / 120 = 4 seconds.
double BarsLength(const SoundRecipe& sound) {
    return sound.bars * sound.beatsPerBar * 60.0 / sound.tempo;
}

std::vector<NoteEvent> ExpandTrack(const Track& track, const SoundRecipe& sound,
                                   double defaultNote) {
    const int stepsPerBeat = track.stepsPerBeat > 0 ? track.stepsPerBeat : sound.stepsPerBeat;
    const int totalSteps = sound.bars * sound.beatsPerBar * stepsPerBeat;
    const double stepSeconds = 60.0 / (sound.tempo * stepsPerBeat);

    std::vector<Pattern> patterns;
    for (const auto& text : track.patterns) patterns.push_back(ParsePattern(text));
    std::vector<int> order = track.order;
    if (order.empty()) {
        for (size_t i = 0; i < patterns.size(); ++i) order.push_back(static_cast<int>(i));
    }
    // Lay the sequence out once; a hold at the start of a pattern is a rest (patterns stay
    // independent, so any order of them is valid).
    Pattern sequence;
    for (const int index : order) {
        if (index < 0 || index >= static_cast<int>(patterns.size())) {
            throw RecipeError("track \"" + track.instrument + "\": order names pattern " +
                              std::to_string(index) + " of " + std::to_string(patterns.size()));
        }
        // Copies the note, since a pattern can occur in the order more than once and its own steps
        // must stay as parsed.
        for (PatternNote n : patterns[index].notes) {
            n.step += sequence.steps;
            sequence.notes.push_back(n);
        }
        sequence.steps += patterns[index].steps;
    }
    // The zero test comes first to keep the remainder defined. With 32 steps in all, a sequence of
    // 16 plays twice, while one of 12 is refused because it would be cut off.
    if (sequence.steps == 0 || totalSteps % sequence.steps != 0) {
        throw RecipeError("track \"" + track.instrument + "\": its " +
                          std::to_string(sequence.steps) + " steps do not divide the " +
                          std::to_string(totalSteps) + " steps of " + std::to_string(sound.bars) +
                          " bars");
    }

    std::vector<NoteEvent> events;
    for (int start = 0; start < totalSteps; start += sequence.steps) {
        for (const PatternNote& n : sequence.notes) {
            NoteEvent e;
            e.instrument = track.instrument;
            if (n.notes.empty()) {
                e.notes = {defaultNote + track.transpose};
            } else {
                for (const double note : n.notes) e.notes.push_back(note + track.transpose);
            }
            e.at = (start + n.step) * stepSeconds;
            // At tempo 120 with 4 steps per beat a step is 0.125 s, so a note of length 2 with
            // gate 0.5 sounds for 0.125 s.
            e.gate = n.length * stepSeconds * track.gate;
            e.gainDb = n.gainDb + track.gainDb;
            events.push_back(std::move(e));
        }
    }
    return events;
}

}  // namespace sfxgen
