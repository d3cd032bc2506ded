/*
 * Turns a sound recipe into finished PCM samples. RenderSound asks RenderMix for the signal, then
 * scales it to the recipe's peak and quantises it. RenderMix gets a flat list of voices from
 * Expander, renders each one on its own, sums them into one buffer and sends that through
 * ApplyMaster. Loops are folded onto a buffer of fixed length, while other sounds grow as needed
 * and are then trimmed and faded. Voice seeds come from a running counter, so the order of
 * expansion is part of the result.
 */
#include "sfxgen/sound_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "sfxgen/dsp_math.h"
#include "sfxgen/effects.h"
#include "sfxgen/filters.h"
#include "sfxgen/noise.h"
#include "sfxgen/pattern.h"
#include "sfxgen/voice_renderer.h"
#include "sfxgen/wav_writer.h"

namespace sfxgen {

namespace {

constexpr double kFadeIn = 0.001;
constexpr double kFadeOut = 0.008;
constexpr double kSilenceDb = -60.0;  // a one-shot ends where its tail stays below this
constexpr double kDcBlockHz = 15.0;
// The first two passes only fill the filter, echo and reverb state that the kept third pass starts
// from.
constexpr int kMasterLoops = 3;

// Flattens voices, events and tracks into single voices. Each voice passes through AddRepeated and
// then AddUnison, which appends to out_. Run moves out_ away, so an Expander serves for one run.
class Expander {
  public:
    Expander(const RecipeBook& book, const SoundRecipe& sound) : book_(book), sound_(sound) {}

    std::vector<VoiceInstance> Run() {
        for (const VoiceSpec& v : sound_.voices) AddRepeated(v);
        // Works on a copy because the recipe is const. The sound's own events stay ahead of the
        // track notes, and this order decides which seeds they get.
        std::vector<NoteEvent> events = sound_.events;
        for (const Track& track : sound_.tracks) {
            const Instrument* inst = book_.FindInstrument(sound_, track.instrument);
            auto notes = ExpandTrack(track, sound_, inst->defaultNote);
            events.insert(events.end(), notes.begin(), notes.end());
        }
        for (const NoteEvent& e : events) AddEvent(e);
        return std::move(out_);
    }

  private:
    // Each call advances the counter, so adding or removing a voice or unison copy changes the
    // seeds of everything expanded after it.
    uint64_t NextSeed() { return Mix64(sound_.seed + 0x632BE59BD9B4E019ull * ++counter_); }

    void AddEvent(const NoteEvent& e) {
        const Instrument* inst = book_.FindInstrument(sound_, e.instrument);
        const std::vector<double> notes =
            e.notes.empty() ? std::vector<double>{inst->defaultNote} : e.notes;
        for (const double note : notes) {
            // Taken by value: the edits below must not reach the shared instrument, which other
            // notes play too.
            for (VoiceSpec v : inst->voices) {
                // Noise stays white unless the instrument gives it a rate of its own.
                if (!v.hz && !v.note && v.wave != Wave::Noise) v.note = note;
                // The voice's own start time is an offset within the note, so 0.1 in a note at 2.0
                // starts at 2.1.
                v.at += e.at;
                if (!v.duration) v.duration = e.gate;
                v.gainDb += e.gainDb;
                AddRepeated(v);
            }
        }
    }

    void AddRepeated(const VoiceSpec& v) {
        // Drawn even when there is no jitter, so turning jitter on leaves the seeds of other
        // voices alone.
        const uint64_t jitterSeed = NextSeed();
        for (int k = 0; k < v.repeat.count; ++k) {
            VoiceSpec copy = v;
            copy.repeat = Repeat{};
            // Even indices drive time and odd ones pitch, which keeps the two jitters independent.
            const double timeJitter =
                v.repeat.jitter * v.repeat.every * RandomSigned(jitterSeed, 2 * k);
            const double pitchJitter = v.repeat.pitchJitter * RandomSigned(jitterSeed, 2 * k + 1);
            // The first copy keeps its exact time, though its pitch may still be jittered. The
            // clamp matters because RenderMix casts the start to an unsigned index.
            copy.at = std::max(0.0, v.at + k * v.repeat.every + (k > 0 ? timeJitter : 0.0));
            copy.gainDb += k * v.repeat.gainStepDb;
            copy.transpose += k * v.repeat.pitchStep + pitchJitter;
            AddUnison(copy);
        }
    }

    void AddUnison(const VoiceSpec& v) {
        const int n = v.unison.count;
        for (int u = 0; u < n; ++u) {
            VoiceSpec copy = v;
            copy.unison = Unison{};
            if (n > 1) {
                // Three copies get -1, 0 and 1, so 10 cents of detune gives -0.1, 0 and 0.1
                // semitones. The n > 1 test also avoids a division by zero.
                const double spread = 2.0 * u / (n - 1) - 1.0;  // -1 … 1
                copy.transpose += spread * v.unison.detuneCents / 100.0;
                // Golden-ratio steps scatter the start phases, adding 0, 0.618 and 0.236 for the
                // first three copies, so they don't all start in step.
                copy.phase = Frac(v.phase + 0.61803398874989485 * u);
                copy.gainDb -= 10.0 * Log(static_cast<double>(n)) / Log(10.0);  // equal power
            }
            out_.push_back({std::move(copy), NextSeed()});
        }
    }

    const RecipeBook& book_;
    const SoundRecipe& sound_;
    std::vector<VoiceInstance> out_;
    uint64_t counter_ = 0;
};

int64_t LoopFrames(const SoundRecipe& sound, int sampleRate) {
    const double seconds = sound.length ? *sound.length : BarsLength(sound);
    // An explicit length wins over the bars. At least one frame is kept because RenderMix takes
    // indices modulo this value.
    return std::max<int64_t>(1, static_cast<int64_t>(std::round(seconds * sampleRate)));
}

double MasterTail(const MasterSpec& m) {
    return EchoTail(m.echo) + ReverbTail(m.reverb);
}

// Filters, saturation, echo, reverb and a DC blocker over the whole mix.
void ApplyMaster(const MasterSpec& m, double fs, std::vector<double>& x) {
    std::vector<FilterStage> filters;
    filters.reserve(m.filters.size());
    for (const auto& f : m.filters) filters.emplace_back(f, fs, f.lfo.rate);
    std::optional<FeedbackDelay> echo;
    if (m.echo.Active()) echo.emplace(m.echo, fs);
    std::optional<Reverb> reverb;
    if (m.reverb.Active()) reverb.emplace(m.reverb, fs);
    const Distorter distorter(m.distortion);
    // Runs last so that it also removes any offset the earlier stages leave.
    OnePole dc;
    dc.SetCutoff(kDcBlockHz, fs);
    for (size_t n = 0; n < x.size(); ++n) {
        double y = x[n];
        for (FilterStage& f : filters) y = f.Process(y, n / fs);
        y = distorter.Process(y);
        if (echo) y = echo->Process(y);
        if (reverb) y = reverb->Process(y);
        x[n] = dc.Highpass(y);
    }
}

double Peak(const std::vector<double>& x) {
    double p = 0.0;
    for (const double s : x) p = std::max(p, std::abs(s));
    return p;
}

}  // namespace

std::vector<VoiceInstance> ExpandVoices(const RecipeBook& book, const SoundRecipe& sound) {
    return Expander(book, sound).Run();
}

std::vector<double> RenderMix(const RecipeBook& book, const SoundRecipe& sound) {
    const int rate = book.sampleRate;
    const double fs = rate;
    const auto voices = ExpandVoices(book, sound);

    if (sound.loop) {
        const int64_t period = LoopFrames(sound, rate);
        const auto p = static_cast<size_t>(period);
        std::vector<double> mix(p, 0.0);
        for (const auto& [params, seed] : voices) {
            if (params.hold) {
                // With a period given, RenderVoice returns exactly that many samples, already
                // periodic, so the voice's start time plays no part here.
                const auto s = RenderVoice(params, seed, rate, period);
                for (size_t i = 0; i < p; ++i) mix[i] += s[i];
            } else {
                const auto s = RenderVoice(params, seed, rate, 0);
                const auto start = static_cast<size_t>(std::llround(params.at * fs));
                // With a period of 1000 and a start of 900, sample 250 lands at 150. A voice
                // longer than the loop wraps several times.
                for (size_t i = 0; i < s.size(); ++i) mix[(start + i) % p] += s[i];
            }
        }
        // Run the master chain over repeated periods and keep the last, settled one.
        std::vector<double> repeated;
        repeated.reserve(p * kMasterLoops);
        for (int k = 0; k < kMasterLoops; ++k)
            repeated.insert(repeated.end(), mix.begin(), mix.end());
        ApplyMaster(sound.master, fs, repeated);
        return {repeated.end() - static_cast<std::ptrdiff_t>(p), repeated.end()};
    }

    std::vector<double> mix;
    for (const auto& [params, seed] : voices) {
        const auto s = RenderVoice(params, seed, rate, 0);
        const auto start = static_cast<size_t>(std::llround(params.at * fs));
        if (mix.size() < start + s.size()) mix.resize(start + s.size(), 0.0);
        for (size_t i = 0; i < s.size(); ++i) mix[start + i] += s[i];
    }
    // ApplyMaster works in place and can't lengthen the buffer, so silence is added first for the
    // echo and reverb to ring out in.
    mix.resize(mix.size() + static_cast<size_t>(std::ceil(MasterTail(sound.master) * fs)), 0.0);
    ApplyMaster(sound.master, fs, mix);

    // Cut the inaudible tail, then fade both ends so no clip starts or stops on a step.
    const double floor = Peak(mix) * DbToGain(kSilenceDb);
    size_t end = mix.size();
    while (end > 1 && std::abs(mix[end - 1]) <= floor) --end;
    mix.resize(end);
    // At 22050 Hz this is 22 samples; the minimum covers clips shorter than the fade.
    const auto fadeIn = std::min(mix.size(), static_cast<size_t>(kFadeIn * fs));
    for (size_t i = 0; i < fadeIn; ++i) mix[i] *= static_cast<double>(i) / fadeIn;
    const auto fadeOut = std::min(mix.size(), static_cast<size_t>(kFadeOut * fs));
    for (size_t i = 0; i < fadeOut; ++i) {
        const double x = static_cast<double>(i + 1) / fadeOut;  // reaches 0 on the last sample
        mix[mix.size() - fadeOut + i] *= 0.5 + 0.5 * Cos2Pi(0.5 * x);
    }
    return mix;
}

RenderedSound RenderSound(const RecipeBook& book, const SoundRecipe& sound) {
    std::vector<double> mix = RenderMix(book, sound);
    const double peak = Peak(mix);
    // A silent mix has no peak to divide by and stays as it is.
    if (peak > 0.0) {
        const double gain = DbToGain(sound.peakDb) / peak;
        for (double& s : mix) s *= gain;
    }
    return {sound.name, sound.kind, sound.loop, book.sampleRate, QuantisePcm16(mix)};
}

}  // namespace sfxgen
