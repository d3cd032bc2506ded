/*
 * Tests the path from recipe text to playable events: note names become numbers, pattern strings
 * become timed steps, and tracks are laid out over the bars of a sound. Whole recipe documents are
 * then parsed through Book, first with mistakes that must raise RecipeError and then with fields
 * left out to show the defaults. Expected values are worked out by hand from the tempo and the
 * note numbering.
 */
#include "sfxgen/recipe.h"

#include <gtest/gtest.h>

#include "sfxgen/pattern.h"
#include "sound_test_support.h"

namespace sfxgen {
namespace {

using testing::Book;

TEST(NoteNames, ParseToMidiNumbers) {
    struct Case {
        const char* text;
        std::optional<double> midi;
    };
    // The number is 12 * (octave + 1) plus the place in the octave, so Bb2 is 36 + 10 = 46. An
    // accidental may cross the octave as written: Cb4 is 59, one below C4. Letters must be upper
    // case, and B9 shows that results above 127 are accepted.
    const Case cases[] = {{"C4", 60},
                          {"A4", 69},
                          {"F#3", 54},
                          {"Bb2", 46},
                          {"C-1", 0},
                          {"B9", 131},
                          {"Cb4", 59},
                          {"E#4", 65},
                          {"H4", std::nullopt},
                          {"c4", std::nullopt},
                          {"C", std::nullopt},
                          {"C#", std::nullopt},
                          {"C44", std::nullopt},
                          {"", std::nullopt},
                          {"C-2", std::nullopt},
                          {"Bb", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParseNoteName(c.text), c.midi) << c.text;
}

TEST(Pattern, TokensTriggerHoldAndRest) {
    // Bar lines take no step, which leaves 13 steps, and a hold carries on across them: the chord
    // at step 9 lasts until step 11, a length of 3.
    const Pattern p = ParsePattern("C4 - - . E4 . | x X o A3+C4+E4! - | - G2?");
    EXPECT_EQ(p.steps, 13);
    ASSERT_EQ(p.notes.size(), 7u);
    struct Expect {
        int step, length;
        std::vector<double> notes;
        double gain;
    };
    // Plain hits (x, X, o) leave the note list empty, to be filled with the track's default note
    // later. X and "!" add 3 dB, while o and "?" take away 8 dB.
    const Expect e[] = {{0, 3, {60}, 0}, {4, 1, {64}, 0},         {6, 1, {}, 0},    {7, 1, {}, 3},
                        {8, 1, {}, -8},  {9, 3, {57, 60, 64}, 3}, {12, 1, {43}, -8}};
    for (size_t i = 0; i < p.notes.size(); ++i) {
        EXPECT_EQ(p.notes[i].step, e[i].step) << i;
        EXPECT_EQ(p.notes[i].length, e[i].length) << i;
        EXPECT_EQ(p.notes[i].notes, e[i].notes) << i;
        EXPECT_EQ(p.notes[i].gainDb, e[i].gain) << i;
    }
    // A hold with nothing to hold is a rest.
    EXPECT_TRUE(ParsePattern("- - x").notes.size() == 1 &&
                ParsePattern("- - x").notes[0].step == 2);
}

TEST(Pattern, UnknownTokensAreErrors) {
    // A chord may not end in "+" or contain a hit, a note takes one accent mark at most, and Q is
    // not a note letter.
    for (const char* text : {"C4 y", "C4+", "x+C4", "C4!!", "Q2"}) {
        try {
            ParsePattern(text);
            // Reached only when the pattern was accepted, since ParsePattern must throw.
            ADD_FAILURE() << text;
        } catch (const RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find("unknown pattern token"), std::string::npos)
                << text;
        }
    }
}

TEST(Track, RepeatsToFillTheBarsOnTheTempoGrid) {
    SoundRecipe sound;
    sound.tempo = 120;  // a 16th step is 0.125 s
    sound.bars = 4;
    Track track;
    track.instrument = "kit";
    track.gate = 0.5;
    track.gainDb = -3;
    track.transpose = 12;
    track.patterns = {"x - . . C4 . . . x . . . . . . .", ". . . . . . . . . . . . . . . ."};
    track.order = {0, 1};
    // Four bars of 16 steps make 64 steps. The order covers 32, so it plays twice with three hits
    // each time, giving six events. The last argument is the note for plain hits: 36 plus the
    // transpose of 12 gives 48.
    const auto events = ExpandTrack(track, sound, 36);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_DOUBLE_EQ(events[0].at, 0.0);
    // The hit is held for two steps of 0.125 s and the gate keeps half of that, 0.125 s.
    EXPECT_DOUBLE_EQ(events[0].gate, 2 * 0.125 * 0.5);
    EXPECT_EQ(events[0].notes, std::vector<double>{48});  // default note, transposed
    EXPECT_EQ(events[1].notes, std::vector<double>{72});
    EXPECT_DOUBLE_EQ(events[1].at, 0.5);
    EXPECT_DOUBLE_EQ(events[3].at, 4.0);  // the second pass of the 32-step order
    EXPECT_DOUBLE_EQ(events[3].gainDb, -3.0);
    // Four bars of four beats at 0.5 s each.
    EXPECT_DOUBLE_EQ(BarsLength(sound), 8.0);

    track.order = {0};
    // A step now lasts 0.25 s, so the third hit, on step 8, falls at 2 s and the second pass
    // starts at step 16, or 4 s.
    track.stepsPerBeat = 2;  // 8th notes: 32 steps in 4 bars, the pattern plays twice
    const auto eighths = ExpandTrack(track, sound, 36);
    ASSERT_EQ(eighths.size(), 6u);
    EXPECT_DOUBLE_EQ(eighths[2].at, 8 * 0.25);
    EXPECT_DOUBLE_EQ(eighths[3].at, 16 * 0.25);

    // The order still points at pattern 0, so the uneven length is what raises the error.
    track.patterns = {"x . . . x . . . x . . ."};  // 12 steps cannot tile 32
    EXPECT_THROW(ExpandTrack(track, sound, 36), RecipeError);
}

TEST(Recipes, MistakesAreReportedWithTheirPlace) {
    // A valid tail for a sound, without its name or closing brace, so that cases about names break
    // nothing else.
    const std::string ok =
        R"("kind": "sfx", "voices": [{"wave": "sine", "hz": 440, "duration": 0.1}])";
    struct Case {
        std::string sounds;
        std::string message;
    };
    // The first string goes inside the "sounds" array and may hold more than one sound, as the
    // case with the repeated name does. The second only has to occur somewhere in the error text;
    // where it starts with a path such as s.voices[0], the reported place is tested too.
    const Case cases[] = {
        {R"({"name": "s", "kind": "sfx", "voices": [{"wave": "sine", "hz": 440, "duration": 0.1, "frq": 3}]})",
         "s.voices[0]: unknown field \"frq\""},
        {R"({"name": "s", "kind": "sfx", "voices": [{"wave": "sin", "hz": 440, "duration": 0.1}]})",
         "unknown wave \"sin\""},
        {R"({"name": "s", "kind": "sfx", "voices": [{"wave": "saw", "duration": 0.1}]})",
         "needs \"hz\" or \"note\""},
        {R"({"name": "s", "kind": "sfx", "voices": [{"wave": "saw", "hz": 9, "adsr": [0, 0, 1, 0]}]})",
         "sustained voice needs"},
        {R"({"name": "s", "kind": "sfx", "voices": [{"wave": "sine", "hz": 440, "duration": 0.1, "duty": 1.5}]})",
         "\"duty\" = 1.5 is outside"},
        {R"({"name": "s", )" + ok + R"(}, {"name": "s", )" + ok + "}", "s: the name is used twice"},
        {R"({"name": "../up", )" + ok + "}", "\"name\" must be lower-case"},
        {R"({"name": "Loud Bang", )" + ok + "}", "\"name\" must be lower-case"},
        {R"({"name": "s", "kind": "noise", "voices": []})", "s: \"kind\" must be"},
        {R"({"name": "s", "kind": "sfx", "voices": [{"wave": "sine", "hz": 440, "hold": true}]})",
         "\"hold\" voices belong to loops"},
        {R"({"name": "s", "kind": "sfx", "loop": true, "length": 1, "voices": [{"wave": "sine", "hz": 440, "hold": true, "sweep": 3}]})",
         "a held voice repeats with the loop"},
        {R"({"name": "s", "kind": "sfx", "voices": [{"instrument": "nope", "note": "C4"}]})",
         "s: unknown instrument \"nope\""},
        {R"({"name": "s", "kind": "music", "loop": false, "length": 1, "voices": [{"wave": "sine", "hz": 1, "duration": 1}]})",
         "music always loops"},
        {R"({"name": "s", "kind": "sfx", "loop": true, "voices": [{"wave": "sine", "hz": 1, "duration": 1}]})",
         "needs \"length\""},
        {R"({"name": "s", "kind": "sfx", "voices": [{"wave": "sine", "hz": 1, "amp": [[0.5, 1], [0.2, 0]]}]})",
         "times must not decrease"},
        {R"({"name": "s", "kind": "sfx", "voices": [{"wave": "square", "hz": 1, "duration": 1, "fm": {"index": 2}}]})",
         "needs a sine carrier"},
        {R"({"name": "s", "kind": "sfx", "voices": [{"wave": "sine", "hz": 1, "duration": 1, "filters": [{"type": "lowpass", "hz": -5}]}]})",
         "s.voices[0].filters[0]: \"hz\" must be positive"},
        {R"({"name": "s", "kind": "sfx", "voices": [{"wave": "saw", "hz": 1, "duration": 1, "filters": [{"type": "formant", "vowels": [[0, "y"]]}]}]})",
         "vowels are [time, name]"},
        {R"({"name": "s", "kind": "music", "bars": 1, "tracks": [{"instrument": "kit", "pattern": "x . x ?"}]})",
         "unknown pattern token \"?\""},
        {R"({"name": "s", "kind": "music", "tracks": [{"instrument": "kit", "pattern": "x"}]})",
         "tracks need \"bars\""},
        {R"({"name": "s", "kind": "sfx"})", "a sound needs voices or tracks"},
    };
    for (const Case& c : cases) {
        // The kit instrument is valid and defined for each case, so the pattern cases fail on
        // their track and not on an unknown instrument.
        const std::string doc =
            R"({"instruments": {"kit": {"voices": [{"wave": "sine", "adsr": [0, 0.1, 0, 0]}]}}, "sounds": [)" +
            c.sounds + "]}";
        try {
            // The document has to be well-formed JSON. A syntax error would throw the JSON
            // library's own exception, which the handler below does not catch.
            Book(doc);
            ADD_FAILURE() << "accepted: " << c.sounds;
        } catch (const RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << "\nwanted: " << c.message;
        }
    }
}

TEST(Recipes, DefaultsFollowTheKindOfSound) {
    // The "comment" field is accepted although other unknown fields are errors. The song may use a
    // held voice without stating "loop", because music loops by default.
    const auto book = Book(R"({"sounds": [
        {"name": "fx", "kind": "sfx", "comment": "free text", "voices": [{"wave": "noise", "duration": 0.1}]},
        {"name": "song", "kind": "music", "length": 2, "voices": [{"wave": "noise", "hold": true}]}]})");
    EXPECT_EQ(book.sampleRate, 22050);
    EXPECT_FALSE(book.sounds[0].loop);
    EXPECT_EQ(book.sounds[0].peakDb, -1.0);
    EXPECT_TRUE(book.sounds[1].loop);
    EXPECT_EQ(book.sounds[1].peakDb, -3.0);
    // Both sounds are noise and neither gives a seed, so the defaults must differ or the two would
    // draw on the same random sequence.
    EXPECT_NE(book.sounds[0].seed, book.sounds[1].seed);
}

}  // namespace
}  // namespace sfxgen
