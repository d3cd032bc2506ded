/*
 * Turns the JSON recipe file into a checked RecipeBook and throws RecipeError at the first
 * problem. LoadRecipes parses the text, ParseRecipes walks the document, and the parser of each
 * kind of object reads its keys through a Fields reader, whose Finish must come after the last
 * lookup. Limits are checked as a field is read, rules between fields once they are known, and
 * instrument names when a sound is complete. The path of the current object is passed down as
 * `where` and starts the error messages.
 */
#include "sfxgen/recipe.h"

#include <fstream>
#include <set>

#include "sfxgen/noise.h"
#include "sfxgen/pattern.h"

namespace sfxgen {

using Json = nlohmann::ordered_json;

namespace {

// Reads the fields of one JSON object and refuses keys that nothing read, so that a misspelt
// field is an error instead of a silently ignored setting. "comment" is free text anywhere.
class Fields {
  public:
    // Keeps a reference to `j`, so the JSON value must outlive the reader.
    Fields(const Json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j_.is_object()) Fail("expected an object");
    }

    // Marks the key as known even when it is absent, so optional keys must be looked up too before
    // Finish runs. The result points into the document; null means the key is absent, while a JSON
    // null counts as present.
    const Json* Find(const std::string& key) {
        used_.insert(key);
        const auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }

    double Number(const std::string& key, double fallback, double lo, double hi) {
        const Json* v = Find(key);
        // The fallback skips the range check and may lie outside it, as the 0 for an echo's "time"
        // does with its minimum of 0.001.
        if (!v) return fallback;
        if (!v->is_number()) Fail("\"" + key + "\" must be a number");
        const double x = v->get<double>();
        // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
        if (!(x >= lo && x <= hi)) {
            Fail("\"" + key + "\" = " + v->dump() + " is outside [" + Json(lo).dump() + ", " +
                 Json(hi).dump() + "]");
        }
        return x;
    }

    std::optional<double> OptionalNumber(const std::string& key, double lo, double hi) {
        if (!j_.contains(key)) {
            used_.insert(key);
            return std::nullopt;
        }
        // The key is present here, so the fallback of 0 is never returned.
        return Number(key, 0.0, lo, hi);
    }

    int Integer(const std::string& key, int fallback, int lo, int hi) {
        const Json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_number_integer()) Fail("\"" + key + "\" must be an integer");
        // Read as 64 bits and narrowed only after the range check; otherwise 4294967297 could be
        // cut down to 1 and pass.
        const auto x = v->get<int64_t>();
        if (x < lo || x > hi)
            Fail("\"" + key + "\" is outside [" + std::to_string(lo) + ", " + std::to_string(hi) +
                 "]");
        return static_cast<int>(x);
    }

    bool Bool(const std::string& key, bool fallback) {
        const Json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail("\"" + key + "\" must be true or false");
        return v->get<bool>();
    }

    std::string String(const std::string& key, const std::string& fallback) {
        const Json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_string()) Fail("\"" + key + "\" must be a string");
        return v->get<std::string>();
    }

    const Json* Array(const std::string& key) {
        const Json* v = Find(key);
        if (v && !v->is_array()) Fail("\"" + key + "\" must be an array");
        return v;
    }

    void Finish() {
        // Walks the keys in document order, so the first unknown one in the object is the one
        // reported.
        for (const auto& [key, value] : j_.items()) {
            if (key != "comment" && !used_.contains(key)) Fail("unknown field \"" + key + "\"");
        }
    }

    // Being [[noreturn]], it lets ParseWave and ParseNote end with a call to it instead of a
    // return value.
    [[noreturn]] void Fail(const std::string& what) const {
        throw RecipeError(where_ + ": " + what);
    }
    const std::string& Where() const { return where_; }

  private:
    const Json& j_;
    std::string where_;
    std::set<std::string> used_;
};

Wave ParseWave(const std::string& name, const Fields& f) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    f.Fail("unknown wave \"" + name + "\"");
}

double ParseNote(const Json& v, const Fields& f) {
    // Numbers are taken without limits and may be fractional: 60.5 is a quarter tone above C4.
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        if (const auto n = ParseNoteName(v.get<std::string>())) return *n;
    }
    f.Fail("\"" + v.dump() + "\" is not a note (a name such as \"C4\" or a MIDI number)");
}

// A number, or an array of [seconds, value] pairs with non-decreasing times.
Curve ParseCurve(const Json& v, bool geometric, const Fields& f, const std::string& key) {
    if (v.is_number()) {
        // A geometric curve moves by ratios, which zero or negative values do not allow; its
        // points are held to the same rule below.
        if (geometric && !(v.get<double>() > 0)) f.Fail("\"" + key + "\" must be positive");
        return Curve(v.get<double>());
    }
    if (!v.is_array() || v.empty())
        f.Fail("\"" + key + "\" must be a number or [[time, value], ...]");
    std::vector<std::pair<double, double>> points;
    for (const auto& p : v) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            f.Fail("\"" + key + "\" points must be [time, value]");
        }
        const double t = p[0].get<double>();
        const double x = p[1].get<double>();
        // Equal times pass. The first point has no predecessor and is only compared with 0.
        if (t < 0 || (!points.empty() && t < points.back().first))
            f.Fail("\"" + key + "\" times must not decrease");
        if (geometric && !(x > 0)) f.Fail("\"" + key + "\" values must be positive");
        points.emplace_back(t, x);
    }
    return Curve(std::move(points), geometric);
}

Lfo ParseLfo(const Json& j, const std::string& where) {
    Fields f(j, where);
    Lfo lfo;
    lfo.rate = f.Number("rate", 0.0, 0.0, 1000.0);
    // Wide limits, because vibrato, tremolo and filters share this parser; ParseVoice narrows them
    // for tremolo.
    lfo.depth = f.Number("depth", 0.0, -48.0, 48.0);
    lfo.delay = f.Number("delay", 0.0, 0.0, 60.0);
    lfo.wave = ParseWave(f.String("wave", "sine"), f);
    // LfoShape has no case for noise and would fall through to its sine.
    if (lfo.wave == Wave::Noise) f.Fail("a modulator cannot be noise");
    f.Finish();
    return lfo;
}

// Built on the first call and shared afterwards. A name listed here but absent from VowelFormants
// would pass parsing and then throw when the filter is built.
const std::set<std::string>& VowelNames() {
    static const std::set<std::string> names{"a",  "e",  "i",  "o",  "u", "ae",
                                             "uh", "er", "ih", "oo", "m"};
    return names;
}

FilterSpec ParseFilter(const Json& j, const std::string& where) {
    Fields f(j, where);
    FilterSpec params;
    const std::string type = f.String("type", "");
    if (type == "lowpass")
        params.type = FilterType::Lowpass;
    else if (type == "highpass")
        params.type = FilterType::Highpass;
    else if (type == "bandpass")
        params.type = FilterType::Bandpass;
    else if (type == "formant")
        params.type = FilterType::Formant;
    else
        f.Fail("\"type\" must be lowpass, highpass, bandpass or formant");

    // For low and high passes q = 0 is a real choice: FilterStage then uses the gentler one-pole
    // filter.
    params.q = f.Number("q", params.type == FilterType::Bandpass ? 2.0 : 0.0, 0.0, 100.0);
    // The range above lets an explicit 0 through. FilterStage would then set up its one-pole
    // filter only, while its band pass reads the state-variable one.
    if (params.type == FilterType::Bandpass && params.q <= 0) f.Fail("a band pass needs q > 0");
    // Only the keys of the chosen type are looked up, so "hz" on a formant filter or "vowels" on
    // another type is refused by Finish.
    if (params.type == FilterType::Formant) {
        const Json* vowels = f.Array("vowels");
        if (!vowels || vowels->empty())
            f.Fail("a formant filter needs \"vowels\": [[time, \"a\"], ...]");
        for (const auto& p : *vowels) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_string() ||
                !VowelNames().contains(p[1].get<std::string>())) {
                // The message spells out the names of VowelNames, so change both together.
                f.Fail("vowels are [time, name] with a name out of a e i o u ae uh er ih oo m");
            }
            const double t = p[0].get<double>();
            // FilterStage::Update searches forward through the times and relies on this order.
            if (!params.vowels.empty() && t < params.vowels.back().first)
                f.Fail("vowel times must not decrease");
            params.vowels.emplace_back(t, p[1].get<std::string>());
        }
        // Stands for both a missing q and an explicit 0.
        if (params.q == 0) params.q = 8.0;
    } else {
        const Json* hz = f.Find("hz");
        if (!hz) f.Fail("a filter needs \"hz\"");
        params.hz = ParseCurve(*hz, true, f, "hz");
    }
    if (const Json* lfo = f.Find("lfo")) params.lfo = ParseLfo(*lfo, where + ".lfo");
    f.Finish();
    return params;
}

// Takes the parent's reader so that "filters" is marked as known there. The list order is kept,
// and the index goes into the path, as in "laser.voices[0].filters[1]".
std::vector<FilterSpec> ParseFilters(Fields& f) {
    std::vector<FilterSpec> filters;
    if (const Json* list = f.Array("filters")) {
        for (size_t i = 0; i < list->size(); ++i) {
            filters.push_back(
                ParseFilter((*list)[i], f.Where() + ".filters[" + std::to_string(i) + "]"));
        }
    }
    return filters;
}

Distortion ParseDistortion(Fields& parent) {
    Distortion d;
    if (const Json* j = parent.Find("distortion")) {
        // The nested object gets its own reader, because its keys must be checked apart from the
        // parent's. Without "distortion" the default Distortion is returned.
        Fields f(*j, parent.Where() + ".distortion");
        d.driveDb = f.Number("drive", 0.0, 0.0, 60.0);
        d.bits = f.Integer("bits", 0, 0, 16);
        f.Finish();
    }
    return d;
}

Echo ParseEcho(Fields& parent) {
    Echo e;
    if (const Json* j = parent.Find("echo")) {
        Fields f(*j, parent.Where() + ".echo");
        e.time = f.Number("time", 0.0, 0.001, 4.0);
        // The limit below 1 makes each repeat weaker than the one before, so the echo dies away
        // and its tail has an end.
        e.feedback = f.Number("feedback", 0.0, 0.0, 0.95);
        e.mix = f.Number("mix", 0.5, 0.0, 1.0);
        f.Finish();
    }
    return e;
}

// `inInstrument`: the voice is played at notes, so it may leave pitch and duration open.
VoiceSpec ParseVoice(const Json& j, const std::string& where, bool inInstrument) {
    // Reads the fields first, then calls Finish and last applies the rules that involve several
    // fields.
    Fields f(j, where);
    VoiceSpec v;
    v.wave = ParseWave(f.String("wave", "sine"), f);
    v.duty = f.Number("duty", 0.5, 0.01, 0.99);
    v.hz = f.OptionalNumber("hz", 0.01, 11000.0);
    if (const Json* note = f.Find("note")) v.note = ParseNote(*note, f);
    // Both are optionals, so a value that was given can be told from one left out.
    if (v.hz && v.note) f.Fail("give \"hz\" or \"note\", not both");
    // Cents are hundredths of a semitone: transpose −12 with cents 50 gives −11.5.
    v.transpose =
        f.Number("transpose", 0.0, -96.0, 96.0) + f.Number("cents", 0.0, -1200.0, 1200.0) / 100.0;
    v.phase = f.Number("phase", 0.0, 0.0, 1.0);
    v.at = f.Number("at", 0.0, 0.0, 60.0);
    v.duration = f.OptionalNumber("duration", 0.0, 60.0);
    if (const Json* adsr = f.Array("adsr")) {
        // The size is tested first, as the four elements are read by position below.
        if (adsr->size() != 4 ||
            !std::all_of(adsr->begin(), adsr->end(), [](const Json& x) { return x.is_number(); })) {
            f.Fail("\"adsr\" is [attack, decay, sustain, release]");
        }
        v.adsr = {(*adsr)[0].get<double>(), (*adsr)[1].get<double>(), (*adsr)[2].get<double>(),
                  (*adsr)[3].get<double>()};
        if (v.adsr.attack < 0 || v.adsr.decay < 0 || v.adsr.release < 0 || v.adsr.sustain < 0 ||
            v.adsr.sustain > 1) {
            f.Fail("\"adsr\" times must be >= 0 and the sustain level in [0, 1]");
        }
    }
    if (const Json* amp = f.Find("amp")) {
        // Asks the JSON itself, because v.adsr holds usable defaults and does not show whether it
        // was given.
        if (j.contains("adsr")) f.Fail("give \"adsr\" or \"amp\", not both");
        // Not geometric, so that the level can reach 0; the pitch curve below likewise needs 0 and
        // negative values.
        v.amp = ParseCurve(*amp, false, f, "amp");
    }
    v.gainDb = f.Number("gain", 0.0, -120.0, 40.0);
    if (const Json* pitch = f.Find("pitch")) v.pitch = ParseCurve(*pitch, false, f, "pitch");
    v.sweep = f.Number("sweep", 0.0, -1000.0, 1000.0);
    if (const Json* lfo = f.Find("vibrato")) v.vibrato = ParseLfo(*lfo, where + ".vibrato");
    if (const Json* lfo = f.Find("tremolo")) {
        v.tremolo = ParseLfo(*lfo, where + ".tremolo");
        if (v.tremolo.depth < 0 || v.tremolo.depth > 1) f.Fail("tremolo depth is in [0, 1]");
    }
    if (const Json* arp = f.Find("arp")) {
        Fields a(*arp, where + ".arp");
        const Json* steps = a.Array("steps");
        if (!steps || steps->empty()) a.Fail("\"steps\" lists semitone offsets");
        for (const auto& s : *steps) {
            if (!s.is_number()) a.Fail("\"steps\" lists semitone offsets");
            v.arpSteps.push_back(s.get<double>());
        }
        v.arpRate = a.Number("rate", 0.0, 0.01, 200.0);
        a.Finish();
    }
    if (const Json* fm = f.Find("fm")) {
        // Tests v.wave, so the wave has to be read before this block.
        if (v.wave != Wave::Sine) f.Fail("frequency modulation needs a sine carrier");
        Fields m(*fm, where + ".fm");
        v.fmRatio = m.Number("ratio", 1.0, 0.01, 32.0);
        if (const Json* index = m.Find("index")) v.fmIndex = ParseCurve(*index, false, m, "index");
        m.Finish();
    }
    // These three get the voice's own reader, so their keys count as known when Finish runs.
    v.filters = ParseFilters(f);
    v.distortion = ParseDistortion(f);
    v.echo = ParseEcho(f);
    if (const Json* rep = f.Find("repeat")) {
        Fields r(*rep, where + ".repeat");
        v.repeat.count = r.Integer("count", 1, 1, 256);
        v.repeat.every = r.Number("every", 0.0, 0.0, 60.0);
        v.repeat.gainStepDb = r.Number("gainStep", 0.0, -60.0, 60.0);
        v.repeat.pitchStep = r.Number("pitchStep", 0.0, -48.0, 48.0);
        v.repeat.jitter = r.Number("jitter", 0.0, 0.0, 1.0);
        v.repeat.pitchJitter = r.Number("pitchJitter", 0.0, 0.0, 48.0);
        r.Finish();
    }
    if (const Json* uni = f.Find("unison")) {
        Fields u(*uni, where + ".unison");
        v.unison.count = u.Integer("count", 1, 1, 16);
        v.unison.detuneCents = u.Number("detune", 0.0, 0.0, 100.0);
        u.Finish();
    }
    v.hold = f.Bool("hold", false);
    f.Finish();

    // A count of 1 means no repeats, so it is allowed here.
    if (v.hold && (!v.pitch.IsZero() || v.sweep != 0 || v.amp || v.repeat.count > 1 ||
                   !v.fmIndex.IsConstant())) {
        f.Fail(
            "a held voice repeats with the loop, so it takes no pitch curve, sweep, amp curve, "
            "repeat or changing FM index");
    }
    if (v.hold) {
        // A delay fades the modulator in once from the start, so the end of the loop would not
        // match its beginning.
        if (v.vibrato.delay > 0 || v.tremolo.delay > 0) f.Fail("a held voice takes no LFO delay");
        for (const auto& filter : v.filters) {
            if (!filter.hz.IsConstant() || filter.type == FilterType::Formant) {
                f.Fail("a held voice needs constant filters (use \"lfo\" to move them)");
            }
        }
    }
    if (!inInstrument) {
        // With a sustain level above 0 nothing would end the voice. At level 0 it falls silent by
        // itself: attack 0.01 and decay 0.2 leave nothing after 0.21 s. Voices of an instrument
        // skip this check, as their notes bring pitch and duration.
        if (!v.duration && !v.amp && !v.hold && v.adsr.sustain > 0) {
            f.Fail("a sustained voice needs \"duration\", \"amp\" or \"hold\"");
        }
        // Noise is exempt, since it can draw one value per sample without a pitch.
        if (v.wave != Wave::Noise && !v.hz && !v.note)
            f.Fail("a tonal voice needs \"hz\" or \"note\"");
    }
    return v;
}

Instrument ParseInstrument(const Json& j, const std::string& where) {
    Fields f(j, where);
    Instrument inst;
    if (const Json* note = f.Find("note")) inst.defaultNote = ParseNote(*note, f);
    const Json* voices = f.Array("voices");
    if (!voices || voices->empty()) f.Fail("an instrument needs \"voices\"");
    for (size_t i = 0; i < voices->size(); ++i) {
        inst.voices.push_back(
            ParseVoice((*voices)[i], where + ".voices[" + std::to_string(i) + "]", true));
    }
    f.Finish();
    return inst;
}

std::map<std::string, Instrument> ParseInstruments(const Json* j, const std::string& where) {
    std::map<std::string, Instrument> out;
    // Takes the result of Find directly, so null means that the key is absent and gives an empty
    // map.
    if (!j) return out;
    if (!j->is_object()) throw RecipeError(where + ": \"instruments\" must be an object");
    for (const auto& [name, value] : j->items())
        out[name] = ParseInstrument(value, where + ".instruments." + name);
    return out;
}

// Called for entries of "voices" that contain "instrument". Whether an instrument of that name
// exists is checked in ParseRecipes, once the sound's own instruments are known.
NoteEvent ParseEvent(const Json& j, const std::string& where) {
    Fields f(j, where);
    NoteEvent e;
    e.instrument = f.String("instrument", "");
    // Read before the notes because it is added to each as it is stored: "C4" with transpose 12
    // becomes 60 + 12 = 72. A single note and a chord end up in the same list.
    const double transpose = f.Number("transpose", 0.0, -96.0, 96.0);
    if (const Json* note = f.Find("note")) {
        if (note->is_array()) {
            for (const auto& n : *note) e.notes.push_back(ParseNote(n, f) + transpose);
        } else {
            e.notes.push_back(ParseNote(*note, f) + transpose);
        }
    }
    e.at = f.Number("at", 0.0, 0.0, 60.0);
    e.gate = f.Number("duration", 0.1, 0.0, 60.0);
    e.gainDb = f.Number("gain", 0.0, -120.0, 40.0);
    f.Finish();
    return e;
}

Track ParseTrack(const Json& j, const std::string& where) {
    Fields f(j, where);
    Track t;
    t.instrument = f.String("instrument", "");
    if (t.instrument.empty()) f.Fail("a track needs \"instrument\"");
    t.gainDb = f.Number("gain", 0.0, -120.0, 40.0);
    t.transpose = f.Number("transpose", 0.0, -96.0, 96.0);
    // At most 1, so a note from ExpandTrack does not sound longer than the steps it covers.
    t.gate = f.Number("gate", 1.0, 0.01, 1.0);
    // 0 makes ExpandTrack use the steps per beat of the sound.
    t.stepsPerBeat = f.Integer("stepsPerBeat", 0, 0, 16);
    // Both "pattern" and "patterns" may be given. The single one goes in first and takes index 0,
    // which moves the list to indexes from 1 on.
    if (const Json* p = f.Find("pattern")) {
        if (!p->is_string()) f.Fail("\"pattern\" must be a string");
        t.patterns.push_back(p->get<std::string>());
    }
    if (const Json* list = f.Array("patterns")) {
        for (const auto& p : *list) {
            if (!p.is_string()) f.Fail("\"patterns\" must be strings");
            t.patterns.push_back(p.get<std::string>());
        }
    }
    if (t.patterns.empty()) f.Fail("a track needs \"pattern\" or \"patterns\"");
    if (const Json* order = f.Array("order")) {
        for (const auto& i : *order) {
            // Only the type is checked here; ExpandTrack refuses an index outside the pattern
            // list.
            if (!i.is_number_integer()) f.Fail("\"order\" lists pattern indexes");
            t.order.push_back(i.get<int>());
        }
    }
    // The parsed patterns are thrown away; this run only finds bad tokens while loading, when the
    // track's path can be put before the message. ExpandTrack parses the text again.
    try {
        for (const auto& p : t.patterns) ParsePattern(p);
    } catch (const RecipeError& e) {
        f.Fail(e.what());
    }
    f.Finish();
    return t;
}

// The name becomes a file name, so dots, slashes and spaces are kept out. The ranges are spelt out
// because the character tests of the C library depend on the locale.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Reads the name before creating a reader, because it serves as the path in later messages. Until
// it is found valid, errors give the position, such as "sounds[3]".
SoundRecipe ParseSound(const Json& j, size_t index) {
    const std::string position = "sounds[" + std::to_string(index) + "]";
    if (!j.is_object()) throw RecipeError(position + ": expected an object");
    const auto nameIt = j.find("name");
    SoundRecipe s;
    if (nameIt != j.end() && nameIt->is_string()) s.name = nameIt->get<std::string>();
    if (!ValidName(s.name)) {
        throw RecipeError(position + ": \"name\" must be lower-case letters, digits and '_'");
    }
    const std::string& where = s.name;
    Fields named(j, where);
    // The name was read without the reader, so this lookup marks it as known; without it Finish
    // would refuse the key.
    named.Find("name");
    const std::string kind = named.String("kind", "");
    if (kind == "music")
        s.kind = SoundKind::Music;
    else if (kind == "sfx")
        s.kind = SoundKind::Sfx;
    else
        named.Fail("\"kind\" must be \"music\" or \"sfx\"");

    // The defaults for loop and peak depend on the kind, which must therefore be read first.
    s.loop = named.Bool("loop", s.kind == SoundKind::Music);
    s.length = named.OptionalNumber("length", 0.01, 60.0);
    s.tempo = named.Number("tempo", 120.0, 20.0, 400.0);
    s.beatsPerBar = named.Integer("beatsPerBar", 4, 1, 16);
    s.stepsPerBeat = named.Integer("stepsPerBeat", 4, 1, 16);
    s.bars = named.Integer("bars", 0, 0, 64);
    s.peakDb = named.Number("peak", s.kind == SoundKind::Music ? -3.0 : -1.0, -40.0, 0.0);
    // With seed 0 the hash of the name is left unchanged. Sounds therefore draw different noise
    // even with the same seed, and moving a sound within the file does not alter it.
    s.seed = static_cast<uint64_t>(named.Integer("seed", 0, 0, 1 << 30)) ^ HashName(s.name);
    if (const Json* voices = named.Array("voices")) {
        for (size_t i = 0; i < voices->size(); ++i) {
            const Json& v = (*voices)[i];
            const std::string at = where + ".voices[" + std::to_string(i) + "]";
            // The "instrument" key tells a played note from a voice described in place. An entry
            // that is not an object goes to ParseVoice, whose reader reports it with its path.
            if (v.is_object() && v.contains("instrument")) {
                s.events.push_back(ParseEvent(v, at));
            } else {
                s.voices.push_back(ParseVoice(v, at, false));
            }
        }
    }
    if (const Json* tracks = named.Array("tracks")) {
        for (size_t i = 0; i < tracks->size(); ++i) {
            s.tracks.push_back(
                ParseTrack((*tracks)[i], where + ".tracks[" + std::to_string(i) + "]"));
        }
    }
    s.instruments = ParseInstruments(named.Find("instruments"), where);
    if (const Json* master = named.Find("master")) {
        Fields m(*master, where + ".master");
        s.master.filters = ParseFilters(m);
        s.master.distortion = ParseDistortion(m);
        s.master.echo = ParseEcho(m);
        // Read here and not in a shared helper, because voices have no reverb.
        if (const Json* rev = m.Find("reverb")) {
            Fields r(*rev, where + ".master.reverb");
            s.master.reverb.mix = r.Number("mix", 0.2, 0.0, 1.0);
            s.master.reverb.room = r.Number("room", 0.8, 0.0, 0.98);
            s.master.reverb.damp = r.Number("damp", 0.3, 0.0, 1.0);
            r.Finish();
        }
        m.Finish();
    }
    named.Finish();

    // Bars are 0 when not given. ExpandTrack would then have 0 steps to fill and return no events,
    // leaving the track silent.
    if (!s.tracks.empty() && s.bars == 0) named.Fail("tracks need \"bars\"");
    if (s.voices.empty() && s.events.empty() && s.tracks.empty())
        named.Fail("a sound needs voices or tracks");
    // A loop must know where to wrap: the length gives that point, or the bars when there are
    // tracks.
    if (s.loop && !s.length && s.tracks.empty())
        named.Fail("a loop without tracks needs \"length\"");
    // Music loops by default, so this fails only on an explicit "loop": false.
    if (s.kind == SoundKind::Music && !s.loop) named.Fail("music always loops");
    // ParseVoice does not know whether the sound loops, so this rule has to wait until here.
    for (const auto& v : s.voices) {
        if (v.hold && !s.loop) named.Fail("\"hold\" voices belong to loops");
    }
    return s;
}

}  // namespace

// Looks in the sound first, so its own instrument hides one of the same name in the book. The
// pointer leads into one of the two maps and must not outlive it; null means that neither has the
// name.
const Instrument* RecipeBook::FindInstrument(const SoundRecipe& sound,
                                             const std::string& name) const {
    if (const auto it = sound.instruments.find(name); it != sound.instruments.end())
        return &it->second;
    if (const auto it = instruments.find(name); it != instruments.end()) return &it->second;
    return nullptr;
}

std::optional<double> ParseNoteName(const std::string& text) {
    // Semitones above C, as octave numbers change at C: A and B sit at the top of their octave.
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int semitone = kOffsets[text[0] - 'A'];
    size_t i = 1;
    // Reading text[1] is valid because of the size test above. The flat sign is a lower-case b, so
    // "Bb2" is a B lowered by one.
    if (text[i] == '#') {
        ++semitone;
        ++i;
    } else if (text[i] == 'b') {
        --semitone;
        ++i;
    }
    // One digit or "-1" must fill the rest, so "C", "C#" and "C10" are refused.
    const std::string octave = text.substr(i);
    int number = 0;
    if (octave == "-1") {
        number = -1;
    } else if (octave.size() == 1 && octave[0] >= '0' && octave[0] <= '9') {
        number = octave[0] - '0';
    } else {
        return std::nullopt;
    }
    // C4 gives 12 · 5 + 0 = 60, A4 gives 69 and Bb2 gives 12 · 3 + 10 = 46. An accidental may
    // cross the octave: Cb4 is 59, the same as B3.
    return 12.0 * (number + 1) + semitone;
}

RecipeBook ParseRecipes(const Json& doc) {
    Fields f(doc, "recipes");
    RecipeBook book;
    book.sampleRate = f.Integer("sampleRate", 22050, 8000, 96000);
    // Must come before the sounds, whose instrument names are looked up in the book as soon as
    // each is parsed.
    book.instruments = ParseInstruments(f.Find("instruments"), "instruments");
    const Json* sounds = f.Array("sounds");
    if (!sounds || sounds->empty()) f.Fail("\"sounds\" lists the sounds");
    std::set<std::string> names;
    for (size_t i = 0; i < sounds->size(); ++i) {
        book.sounds.push_back(ParseSound((*sounds)[i], i));
        // Refers into the vector and is valid only until the next push_back, so it must not be
        // kept beyond this round.
        const SoundRecipe& s = book.sounds.back();
        // The names are also file names, so a second sound of the same name would claim the same
        // .wav file.
        if (!names.insert(s.name).second) throw RecipeError(s.name + ": the name is used twice");
        // Finds a misspelt instrument while loading, before time is spent on rendering.
        auto check = [&](const std::string& instrument) {
            if (!book.FindInstrument(s, instrument)) {
                throw RecipeError(s.name + ": unknown instrument \"" + instrument + "\"");
            }
        };
        for (const auto& e : s.events) check(e.instrument);
        for (const auto& t : s.tracks) check(t.instrument);
    }
    f.Finish();
    return book;
}

RecipeBook LoadRecipes(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw RecipeError("cannot open " + file.string());
    Json doc;
    try {
        // Syntax errors are turned into RecipeError with the file name in front, so callers see
        // bad syntax and bad content as the same type.
        doc = Json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw RecipeError(file.string() + ": " + e.what());
    }
    return ParseRecipes(doc);
}

}  // namespace sfxgen
